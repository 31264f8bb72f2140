#pragma once
// BodyStore: creating, changing and stepping rigid bodies. A body is a Bullet rigid body whose shape
// is a compound of its enabled solid colliders; its triggers are separate objects that follow it.
#include "engine/math/types.h"
#include "engine/physics/body_settings.h"
#include "engine/physics/internal/world_core.h"
#include "engine/physics/physics_ids.h"

namespace engine::internal {

class BodyStore {
 public:
  explicit BodyStore(WorldCore& core) : _core(core) {}

  BodyId Create(const BodySettings& settings);
  // The caller has detached the body's colliders already.
  void Destroy(BodyId id);

  void SetEnabled(BodyId id, bool enabled);
  Vector3 GetPosition(BodyId id) const;
  Quaternion GetRotation(BodyId id) const;
  void Teleport(BodyId id, const Vector3* position, const Quaternion* rotation);
  void MovePosition(BodyId id, const Vector3& position);
  void MoveRotation(BodyId id, const Quaternion& rotation);

  Vector3 GetVelocity(BodyId id) const;
  void SetVelocity(BodyId id, const Vector3& velocity);
  Vector3 GetAngularVelocity(BodyId id) const;  // rad/s
  void SetAngularVelocity(BodyId id, const Vector3& radiansPerSecond);

  void SetMass(BodyId id, float mass);
  void SetKinematic(BodyId id, bool kinematic);
  void SetAgentDriven(BodyId id, bool agentDriven);
  bool IsSleeping(BodyId id) const;
  void WakeUp(BodyId id);
  Vector3 GetCentreOfMass(BodyId id) const;

  // Rebuilds the compound from the body's enabled solid colliders, its mass properties and filter data,
  // and puts it and its triggers in or out of the world. Called after any change to its colliders.
  void Rebuild(uint32_t slot);
  // Moves the body's trigger objects to where the body is.
  void PlaceTriggers(const BodyRecord& body);

  // Before the Bullet step: pending velocity changes, gravity, drag, kinematic targets.
  void PreStep(float dt);
  // After it: triggers follow their bodies.
  void PostStep();

 private:
  void ApplyMassProperties(BodyRecord& body);

  WorldCore& _core;
};

}  // namespace engine::internal
