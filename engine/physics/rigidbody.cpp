/*
 * Forwards a body component's settings, motion and forces to its counterpart in the PhysicsWorld,
 * which LiveWorld looks up at each call. Settings such as mass and drag are also kept in members,
 * so they can be set and read while the body is out of the world; velocities, poses and forces
 * given then are dropped. OnEnable hands the component to the PhysicsSystem and OnDisable takes it
 * out again. The system, as a friend, keeps _system and _id, on which the forwarding depends.
 */
#include "engine/physics/rigidbody.h"

#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/math/math.h"
#include "engine/physics/physics_system.h"

namespace engine {

// The fields bind to the members, not to the setters, so a write through them skips the forwarding
// to the world. Velocity and sleep state have no member here and are read through getters.
void Rigidbody::Register(ComponentRegistry& registry) {
  registry.Add<Rigidbody>("Rigidbody")
      .Field("mass", &Rigidbody::_mass)
      .Field("drag", &Rigidbody::_drag)
      .Field("angularDrag", &Rigidbody::_angularDrag)
      .Field("useGravity", &Rigidbody::_useGravity)
      .Field("isKinematic", &Rigidbody::_isKinematic)
      .Field("agentDriven", &Rigidbody::_agentDriven)
      .Getter("velocity", [](const Rigidbody& body) { return Value(body.GetVelocity()); })
      .Getter("isSleeping", [](const Rigidbody& body) { return Value(body.IsSleeping()); });
}

// Both tests count: without a system there is no world to reach, and with a null handle there is
// no body to address in it.
PhysicsWorld* Rigidbody::LiveWorld() const { return _system && !_id.IsNull() ? &_system->World() : nullptr; }

void Rigidbody::SetMass(float mass) {
  _mass = mass;
  if (PhysicsWorld* world = LiveWorld()) {
    world->SetMass(_id, mass);
    // Reads the mass back so that GetMass agrees with the world even if it holds another value
    // than the one asked for. Out of the world the value stays as given.
    _mass = world->GetMass(_id);
  }
}

void Rigidbody::SetDrag(float drag) {
  _drag = drag;
  if (PhysicsWorld* world = LiveWorld()) world->SetDrag(_id, drag);
}

void Rigidbody::SetAngularDrag(float angularDrag) {
  _angularDrag = angularDrag;
  if (PhysicsWorld* world = LiveWorld()) world->SetAngularDrag(_id, angularDrag);
}

void Rigidbody::SetUseGravity(bool useGravity) {
  _useGravity = useGravity;
  if (PhysicsWorld* world = LiveWorld()) world->SetUseGravity(_id, useGravity);
}

void Rigidbody::SetKinematic(bool kinematic) {
  _isKinematic = kinematic;
  if (PhysicsWorld* world = LiveWorld()) world->SetKinematic(_id, kinematic);
}

void Rigidbody::SetAgentDriven(bool agentDriven) {
  _agentDriven = agentDriven;
  if (PhysicsWorld* world = LiveWorld()) world->SetAgentDriven(_id, agentDriven);
}

Vector3 Rigidbody::GetVelocity() const {
  const PhysicsWorld* world = LiveWorld();
  return world ? world->GetVelocity(_id) : Vector3(0.0f);
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
  if (PhysicsWorld* world = LiveWorld()) world->SetVelocity(_id, velocity);
}

Vector3 Rigidbody::GetAngularVelocity() const {
  const PhysicsWorld* world = LiveWorld();
  return world ? world->GetAngularVelocity(_id) : Vector3(0.0f);
}

void Rigidbody::SetAngularVelocity(const Vector3& degreesPerSecond) {
  if (PhysicsWorld* world = LiveWorld()) world->SetAngularVelocity(_id, degreesPerSecond);
}

Vector3 Rigidbody::GetPosition() const {
  const PhysicsWorld* world = LiveWorld();
  // Out of the world the transform stands in for the body's pose, so a reader still gets the
  // object's place rather than zero. GetRotation does the same.
  return world ? world->GetBodyPosition(_id) : GetTransform().Position();
}

// Does nothing while out of the world: the transform is not touched either, so the object has to
// be moved through its transform then.
void Rigidbody::SetPosition(const Vector3& position) {
  if (PhysicsWorld* world = LiveWorld()) world->SetBodyPosition(_id, position);
}

Quaternion Rigidbody::GetRotation() const {
  const PhysicsWorld* world = LiveWorld();
  return world ? world->GetBodyRotation(_id) : GetTransform().Rotation();
}

void Rigidbody::SetRotation(const Quaternion& rotation) {
  if (PhysicsWorld* world = LiveWorld()) world->SetBodyRotation(_id, rotation);
}

void Rigidbody::MovePosition(const Vector3& position) {
  if (PhysicsWorld* world = LiveWorld()) world->MoveBodyPosition(_id, position);
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
  if (PhysicsWorld* world = LiveWorld()) world->MoveBodyRotation(_id, rotation);
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  if (PhysicsWorld* world = LiveWorld()) world->AddForce(_id, force, mode);
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) {
  // Turns the local force into world axes with the body's own rotation, not the transform's, which
  // may lag behind it until the next step. For a body turned 90 degrees about y, a force of (0, 0,
  // 1) goes to the world as (1, 0, 0).
  if (PhysicsWorld* world = LiveWorld()) world->AddForce(_id, math::Rotate(world->GetBodyRotation(_id), force), mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
  if (PhysicsWorld* world = LiveWorld()) world->AddForceAtPosition(_id, force, position, mode);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
  if (PhysicsWorld* world = LiveWorld()) world->AddTorque(_id, torque, mode);
}

void Rigidbody::AddRelativeTorque(const Vector3& torque, ForceMode mode) {
  if (PhysicsWorld* world = LiveWorld()) world->AddTorque(_id, math::Rotate(world->GetBodyRotation(_id), torque), mode);
}

void Rigidbody::AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier,
                                  ForceMode mode) {
  if (PhysicsWorld* world = LiveWorld()) world->AddExplosionForce(_id, force, position, radius, upwardsModifier, mode);
}

bool Rigidbody::IsSleeping() const {
  const PhysicsWorld* world = LiveWorld();
  // Also false for a body out of the world, so false alone does not mean that it is moving.
  return world && world->IsSleeping(_id);
}

void Rigidbody::WakeUp() {
  if (PhysicsWorld* world = LiveWorld()) world->WakeUp(_id);
}

Vector3 Rigidbody::GetWorldCenterOfMass() const {
  const PhysicsWorld* world = LiveWorld();
  return world ? world->GetCentreOfMass(_id) : GetTransform().Position();
}

void Rigidbody::OnEnable() {
  PhysicsSystem* system = GetSceneObject().GetEngine().FindSystem<PhysicsSystem>();
  // Without a PhysicsSystem the component stays enabled but has no live body, so the setters only
  // store and the pose getters read the transform.
  if (!system) {
    LogWarning(GetSceneObject().GetPath() + ": Rigidbody has no physics: the engine has no PhysicsSystem");
    return;
  }
  system->Add(*this);
}

void Rigidbody::OnDisable() {
  // _system is null when OnEnable found no system, and then there is nothing to remove.
  if (_system) _system->Remove(*this);
}

}  // namespace engine
