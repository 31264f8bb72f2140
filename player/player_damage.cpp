/*
 * Works out a target from the head position plus a bob offset, then moves the camera part of the
 * way there on alternate frames.
 */
#include "player/player_damage.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/math/math.h"

void PlayerDamage::Register(engine::ComponentRegistry& registry) {
  registry.Add<PlayerDamage>("PlayerDamage")
      .Field("_transformHead", &PlayerDamage::_transformHead)
      .Field("_transformCamera", &PlayerDamage::_transformCamera)
      .Field("_bobSpeedBobbing", &PlayerDamage::_bobSpeedBobbing)
      .Field("_bobHorizontalAmplitude", &PlayerDamage::_bobHorizontalAmplitude)
      .Field("_bobVerticalAmplitude", &PlayerDamage::_bobVerticalAmplitude)
      .Field("_bobShoothing", &PlayerDamage::_bobShoothing)
      .Field("_isWalking", &PlayerDamage::_isWalking)
      .State("_walkTime", &PlayerDamage::_walkTime)
      .State("_targetCameraPosition", &PlayerDamage::_targetCameraPosition)
      .State("breakFrame", &PlayerDamage::breakFrame);
}

void PlayerDamage::OnFrame() {
  if (breakFrame) {
    breakFrame = false;
    return;
  }
  breakFrame = true;
  if (!_transformHead || !_transformCamera) return;
  // Standing still resets the clock, which drops the offset and lets the camera ease back to the
  // head point.
  _walkTime = _isWalking ? _walkTime + engine::Time::DeltaTime() : 0.0f;
  const engine::Transform& head = _transformHead->GetTransform();
  engine::Vector3 bob(0.0f);
  if (_walkTime > 0.0f) {
    // The vertical wave runs at twice the sideways rate, so the camera dips twice per sway. At
    // speed 5 a full sway takes about 1.26 s of _walkTime.
    bob = head.Right() * (std::cos(_bobSpeedBobbing * _walkTime) * _bobHorizontalAmplitude) +
          head.Up() * (std::sin(2.0f * _bobSpeedBobbing * _walkTime) * _bobVerticalAmplitude);
  }
  _targetCameraPosition = head.Position() + bob;
  engine::Transform& camera = _transformCamera->GetTransform();
  engine::Vector3 moved = engine::math::Lerp(camera.Position(), _targetCameraPosition, engine::math::Clamp01(_bobShoothing));
  engine::Vector3 rest = moved - _targetCameraPosition;
  // Easing alone only approaches the target: a share of 0.1 leaves 0.9, then 0.81 of the gap.
  // Within about 3.2 cm the camera is placed on it.
  if (engine::math::Dot(rest, rest) < SNAP_SQUARED_DISTANCE) moved = _targetCameraPosition;
  camera.SetPosition(moved);
}
