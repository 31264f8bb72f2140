#pragma once
// AnimationSystem: the frame phase that evaluates every enabled animator, after the frame update
// and the routine resume point and before the late update. Animators add and remove themselves
// as they are enabled and disabled; one enabled during the pass is first evaluated next frame.
#include <cstddef>
#include <vector>

#include "engine/core/system.h"

namespace engine {

class Animator;

class AnimationSystem : public System {
 public:
  void OnAnimate(float deltaTime) override;

  void Add(Animator& animator);
  void Remove(Animator& animator);
  size_t Count() const;

 private:
  // Removal during the pass leaves a null slot, compacted after it, so the walk never shifts.
  std::vector<Animator*> _animators;
  bool _walking = false;
};

}  // namespace engine
