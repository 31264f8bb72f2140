#pragma once
// Rigidbody: makes its object move by physics. The object's colliders, and those of its children
// that have no nearer Rigidbody, move with it. A dynamic body's pose is written to its transform after
// every physics step; a transform edit by game code teleports the body at the next step. Deactivating
// the object (or disabling this component) takes the body out of the world; it comes back at rest.
#include "engine/core/behaviour.h"
#include "engine/math/types.h"
#include "engine/physics/force_mode.h"
#include "engine/physics/physics_ids.h"

namespace engine {

class ComponentRegistry;
class PhysicsSystem;
class PhysicsWorld;

class Rigidbody : public Behaviour {
 public:
  static void Register(ComponentRegistry& registry);

  float GetMass() const { return _mass; }  // kg, default 1
  void SetMass(float mass);
  float GetDrag() const { return _drag; }  // 1/s, default 0
  void SetDrag(float drag);
  float GetAngularDrag() const { return _angularDrag; }  // 1/s, default 0.05
  void SetAngularDrag(float angularDrag);
  bool GetUseGravity() const { return _useGravity; }  // default true
  void SetUseGravity(bool useGravity);
  bool IsKinematic() const { return _isKinematic; }  // default false
  void SetKinematic(bool kinematic);
  // A kinematic body moved by a navigation agent that still reports collision-enter with what it walks
  // into (static colliders, kinematic bodies such as doors), as a character would. Default false; no
  // effect on a dynamic body, which reports those anyway.
  bool IsAgentDriven() const { return _agentDriven; }
  void SetAgentDriven(bool agentDriven);

  // m/s; setting has no effect on a kinematic body. Zero while the body is not in the world.
  Vector3 GetVelocity() const;
  void SetVelocity(const Vector3& velocity);
  // Degrees per second about each world axis.
  Vector3 GetAngularVelocity() const;
  void SetAngularVelocity(const Vector3& degreesPerSecond);

  // The body's pose; setting teleports the body at once (the transform follows after the next step).
  Vector3 GetPosition() const;
  void SetPosition(const Vector3& position);
  Quaternion GetRotation() const;
  void SetRotation(const Quaternion& rotation);
  // Reached during the next physics step; a kinematic body pushes dynamic ones on its way.
  void MovePosition(const Vector3& position);
  void MoveRotation(const Quaternion& rotation);

  // Forces turn into velocity changes at once and apply at the next step (see force_mode.h). No
  // effect on kinematic bodies or bodies out of the world.
  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  // The force in the body's local axes.
  void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  // See PhysicsWorld::AddExplosionForce.
  void AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier = 0.0f,
                         ForceMode mode = ForceMode::Force);

  bool IsSleeping() const;
  void WakeUp();
  Vector3 GetWorldCenterOfMass() const;
  // Its handle in the physics world; null while out of it.
  BodyId GetPhysicsId() const { return _id; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsSystem;
  // The world while the body is in it, else null.
  PhysicsWorld* LiveWorld() const;

  float _mass = 1.0f;
  float _drag = 0.0f;
  float _angularDrag = 0.05f;
  bool _useGravity = true;
  bool _isKinematic = false;
  bool _agentDriven = false;

  // Kept by PhysicsSystem: the handle, the transform pose it last saw and the body pose it last wrote.
  PhysicsSystem* _system = nullptr;
  BodyId _id;
  Vector3 _syncedPosition{0.0f};
  Quaternion _syncedRotation{1.0f, 0.0f, 0.0f, 0.0f};
  Vector3 _writtenPosition{0.0f};
  Quaternion _writtenRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace engine
