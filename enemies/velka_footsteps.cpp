// Her footsteps: a step cycle that advances with her agent's speed, and a clip that never repeats
// twice in a row.
#include <utility>

#include "enemies/velka.h"
#include "engine/core/time.h"
#include "engine/math/math.h"
#include "engine/math/random.h"

void Velka::ProgressStepCycle() {
  if (_navMeshVelka) {
    const engine::Vector3 velocity = _navMeshVelka->Velocity();
    if (!engine::math::Equal(velocity, engine::kVectorZero)) {
      _stepCycle += engine::Time::DeltaTime() * (engine::math::Magnitude(velocity) + _navMeshVelka->Speed * _runstepLenghten);
    }
  }
  if (_stepCycle > _nextStep) {
    _nextStep = _stepCycle + _stepInterval;
    PlayFootStepAudio();
  }
}

void Velka::PlayFootStepAudio() {
  // The pick is among clips 1 .. count - 1; with fewer than two clips there is nothing to pick.
  const int count = static_cast<int>(_footstepSounds.size());
  if (count < 2 || !_audioSource) return;
  const int n = engine::Random::Range(1, count);
  if (_footstepSounds[n]) _audioSource->PlayOneShot(_footstepSounds[n]);
  // The clip just heard moves to place 0, which the next pick never takes.
  std::swap(_footstepSounds[n], _footstepSounds[0]);
}
