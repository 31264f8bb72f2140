#pragma once
// BodyForces: forces, torques and explosions on rigid bodies. Each call turns its force into a
// velocity change at once (with the world's fixed delta and the body's mass and inertia at that
// moment) and adds it to the body's pending change, which the next step applies.
#include "engine/math/types.h"
#include "engine/physics/force_mode.h"
#include "engine/physics/internal/world_core.h"
#include "engine/physics/physics_ids.h"

namespace engine::internal {

class BodyForces {
 public:
  explicit BodyForces(WorldCore& core) : _core(core) {}

  void AddForce(BodyId id, const Vector3& force, ForceMode mode);
  void AddForceAtPosition(BodyId id, const Vector3& force, const Vector3& position, ForceMode mode);
  // Torque in N·m (Force), N·m·s (Impulse), rad/s² (Acceleration) or rad/s (VelocityChange).
  void AddTorque(BodyId id, const Vector3& torque, ForceMode mode);
  void AddExplosionForce(BodyId id, float force, const Vector3& position, float radius, float upwardsModifier,
                         ForceMode mode);

 private:
  // A live, enabled, dynamic body, or null: the others ignore forces.
  BodyRecord* FindDynamic(BodyId id) const;
  // Angular velocity change from a torque-like vector under a force mode.
  Vector3 AngularChange(const BodyRecord& body, const Vector3& torque, ForceMode mode) const;

  WorldCore& _core;
};

}  // namespace engine::internal
