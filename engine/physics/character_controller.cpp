/*
 * Moves a character capsule through the physics world on request and copies the result to the
 * object's transform. OnEnable registers the controller with the engine's PhysicsSystem. Until
 * OnDisable removes it, Move drives the mover behind _mover, and SimpleMove builds on Move by
 * adding a fall speed of its own. Flags, velocity and hits are read back from the world's mover,
 * not stored here. Each setter stores its value and then has the system refresh the controller.
 */
#include "engine/physics/character_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/physics_system.h"

namespace engine {

void CharacterController::Register(ComponentRegistry& registry) {
  registry.Add<CharacterController>("CharacterController")
      .Base<Collider>()
      .Field("height", &CharacterController::_height)
      .Field("radius", &CharacterController::_radius)
      .Field("center", &CharacterController::_centre)
      .Field("slopeLimit", &CharacterController::_slopeLimit)
      .Field("stepOffset", &CharacterController::_stepOffset)
      .Field("skinWidth", &CharacterController::_skinWidth)
      .Field("minMoveDistance", &CharacterController::_minMoveDistance)
      .Getter("isGrounded", [](const CharacterController& c) { return Value(c.IsGrounded()); })
      .Getter("velocity", [](const CharacterController& c) { return Value(c.GetVelocity()); });
}

CollisionFlags CharacterController::Move(const Vector3& motion) {
  PhysicsSystem* system = GetSystem();
  if (!system || _mover.IsNull()) {
    LogWarning(GetSceneObject().GetPath() + ": CharacterController.Move called while the controller is disabled");
    return CollisionFlags::None;
  }
  PhysicsWorld& world = system->World();
  const CollisionFlags flags = world.Move(_mover, motion, Time::DeltaTime());
  // Read back from the mover, not computed as the old position plus motion, because a collision
  // can cut the move short or turn it aside.
  GetTransform().SetPosition(world.GetMoverPosition(_mover));
  return flags;
}

bool CharacterController::SimpleMove(const Vector3& speed) {
  if (!GetSystem() || _mover.IsNull()) {
    Move(Vector3(0.0f));  // reports the misuse
    return false;
  }
  const float dt = Time::DeltaTime();
  // Gravity builds up while falling and starts again from rest on the ground.
  if (IsGrounded()) _fallSpeed = 0.0f;
  // Gravity is added after the reset, so even a grounded call moves down a little and can touch
  // the floor again. With gravity.y = -10 and dt = 0.02 it reaches -0.2 m/s and moves 0.004 m
  // down; a second call in the air reaches -0.4 m/s and moves 0.008 m.
  _fallSpeed += GetSystem()->World().GetGravity().y * dt;
  Move(Vector3(speed.x * dt, _fallSpeed * dt, speed.z * dt));
  // Reads the flags of the move just made; the check before it read those of the previous move.
  return IsGrounded();
}

bool CharacterController::IsGrounded() const { return HasFlag(GetCollisionFlags(), CollisionFlags::Below); }

CollisionFlags CharacterController::GetCollisionFlags() const {
  return GetSystem() ? GetSystem()->World().GetMoverFlags(_mover) : CollisionFlags::None;
}

Vector3 CharacterController::GetVelocity() const {
  return GetSystem() ? GetSystem()->World().GetMoverVelocity(_mover) : Vector3(0.0f);
}

std::vector<ControllerColliderHit> CharacterController::GetHits() const {
  std::vector<ControllerColliderHit> hits;
  if (!GetSystem()) return hits;
  for (const ControllerHit& hit : GetSystem()->World().GetMoverHits(_mover)) {
    ControllerColliderHit out;
    out.HitCollider = GetSystem()->FindCollider(hit.Collider.ColliderUserId);
    out.Point = hit.Point;
    out.Normal = hit.Normal;
    out.MoveDirection = hit.MoveDirection;
    out.MoveLength = hit.MoveLength;
    hits.push_back(out);
  }
  return hits;
}

// The field is set before Reconfigure because the system is handed the controller, not the value.
// While disabled, the new value simply stays in the field. The other setters work the same way.
void CharacterController::SetHeight(float height) {
  _height = height;
  Reconfigure();
}

void CharacterController::SetRadius(float radius) {
  _radius = radius;
  Reconfigure();
}

void CharacterController::SetCentre(const Vector3& centre) {
  _centre = centre;
  Reconfigure();
}

void CharacterController::SetSlopeLimit(float degrees) {
  _slopeLimit = degrees;
  Reconfigure();
}

void CharacterController::SetStepOffset(float stepOffset) {
  _stepOffset = stepOffset;
  Reconfigure();
}

void CharacterController::SetSkinWidth(float skinWidth) {
  _skinWidth = skinWidth;
  Reconfigure();
}

void CharacterController::SetMinMoveDistance(float distance) {
  _minMoveDistance = distance;
  Reconfigure();
}

void CharacterController::Reconfigure() {
  if (GetSystem()) GetSystem()->Refresh(*this);
}

void CharacterController::OnEnable() {
  PhysicsSystem* system = GetSceneObject().GetEngine().FindSystem<PhysicsSystem>();
  if (!system) {
    LogWarning(GetSceneObject().GetPath() + ": CharacterController has no physics: the engine has no PhysicsSystem");
    return;
  }
  // A fall cut short by disabling must not carry its speed over.
  _fallSpeed = 0.0f;
  system->Add(*this);
}

void CharacterController::OnDisable() {
  if (GetSystem()) GetSystem()->Remove(*this);
}

}  // namespace engine
