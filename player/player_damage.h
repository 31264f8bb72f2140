#pragma once
// PlayerDamage: the head bob of the hard difficulty's injured state. Enabled only in that state
// (by HardDifficultyHandler); on every second frame it eases the camera towards the head point,
// swaying sideways and bobbing up and down while _isWalking is set.
#include "engine/core/behaviour.h"
#include "engine/core/component_registry.h"
#include "engine/core/ref.h"
#include "engine/math/types.h"

class PlayerDamage : public engine::Behaviour {
 public:
  static void Register(engine::ComponentRegistry& registry);

  // Squared distance (m²) within which the camera is placed on its target.
  static constexpr float SNAP_SQUARED_DISTANCE = 0.001f;

  void OnFrame() override;

  // Designer-set: the head point the camera follows, and the camera that is moved.
  engine::Ref<engine::SceneObject> _transformHead;
  engine::Ref<engine::SceneObject> _transformCamera;
  // Bob frequency factor.
  float _bobSpeedBobbing = 5.0f;
  // Amplitudes, metres.
  float _bobHorizontalAmplitude = 0.1f;
  float _bobVerticalAmplitude = 0.1f;
  // Share (0..1) of the remaining distance moved per update.
  float _bobShoothing = 0.1f;
  // Designer-set: the bob runs only while set.
  bool _isWalking = false;
  // Bob time, seconds.
  float _walkTime = 0.0f;
  engine::Vector3 _targetCameraPosition{0.0f, 0.0f, 0.0f};
  // Alternates each frame: the update runs on every second frame.
  bool breakFrame = false;
};
