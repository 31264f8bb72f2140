/*
 * Advances the registered animators once per pass while letting them come and go during the walk.
 */
#include "engine/animation/animation_system.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/core/time.h"

namespace engine {

void AnimationSystem::OnAnimate(float deltaTime) {
  _walking = true;
  const float unscaled = Time::UnscaledDeltaTime();
  // The count is fixed up front and slots are reached by index, because an Add during the walk may
  // reallocate the vector. An animator removed and added again mid-pass gets a new slot past n and
  // waits for the next pass.
  for (size_t i = 0, n = _animators.size(); i < n; ++i) {
    if (Animator* animator = _animators[i]) animator->Advance(animator->UnscaledTime ? unscaled : deltaTime);
  }
  _walking = false;
  _animators.erase(std::remove(_animators.begin(), _animators.end(), nullptr), _animators.end());
}

void AnimationSystem::Add(Animator& animator) {
  if (std::find(_animators.begin(), _animators.end(), &animator) == _animators.end()) _animators.push_back(&animator);
}

void AnimationSystem::Remove(Animator& animator) {
  auto it = std::find(_animators.begin(), _animators.end(), &animator);
  if (it == _animators.end()) return;
  if (_walking) *it = nullptr;
  else _animators.erase(it);
}

size_t AnimationSystem::Count() const {
  return static_cast<size_t>(std::count_if(_animators.begin(), _animators.end(), [](Animator* a) { return a; }));
}

}  // namespace engine
