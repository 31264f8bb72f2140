/*
 * Turns forces, torques and explosions into velocity changes and adds them to the body's pending
 * values, waking it so that the next step applies them. AddExplosionForce picks a point, direction
 * and strength, then goes through AddForceAtPosition, which leaves the linear part to AddForce and
 * adds the spin itself. Calls on a missing, disabled or kinematic body do nothing.
 */
#include "engine/physics/internal/body_forces.h"

#include <algorithm>
#include <limits>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/internal/bullet_math.h"

namespace engine::internal {
namespace {

// With a force of 100, mass 2 and dt 0.02 the change is 1 m/s for Force, 2 for Acceleration, 50
// for Impulse and 100 for VelocityChange.
btVector3 VelocityChange(const Vector3& force, ForceMode mode, float mass, float dt) {
  switch (mode) {
    case ForceMode::Force: return ToBullet(force * (dt / mass));
    case ForceMode::Acceleration: return ToBullet(force * dt);
    case ForceMode::Impulse: return ToBullet(force / mass);
    case ForceMode::VelocityChange: return ToBullet(force);
  }
  return btVector3(0, 0, 0);
}

bool IsZero(const Vector3& v) { return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f; }

}  // namespace

BodyRecord* BodyForces::FindDynamic(BodyId id) const {
  BodyRecord* body = _core.Find(id);
  return (body && body->Enabled && !body->IsKinematic) ? body : nullptr;
}

void BodyForces::AddForce(BodyId id, const Vector3& force, ForceMode mode) {
  BodyRecord* body = FindDynamic(id);
  if (!body || IsZero(force)) return;
  body->PendingVelocity += ToEngine(VelocityChange(force, mode, body->Mass, _core.FixedDelta));
  body->Body->activate(true);
}

void BodyForces::AddForceAtPosition(BodyId id, const Vector3& force, const Vector3& position, ForceMode mode) {
  BodyRecord* body = FindDynamic(id);
  if (!body || IsZero(force)) return;
  AddForce(id, force, mode);
  // The lever arm runs from the world centre of mass, so a force through that point adds no spin.
  // An arm of (1, 0, 0) with a force of (0, 1, 0) gives a torque of (0, 0, 1).
  const Vector3 arm = position - ToEngine(body->Body->getCenterOfMassPosition());
  body->PendingAngular += AngularChange(*body, glm::cross(arm, force), mode);
}

void BodyForces::AddTorque(BodyId id, const Vector3& torque, ForceMode mode) {
  BodyRecord* body = FindDynamic(id);
  if (!body || IsZero(torque)) return;
  body->PendingAngular += AngularChange(*body, torque, mode);
  body->Body->activate(true);
}

Vector3 BodyForces::AngularChange(const BodyRecord& body, const Vector3& torque, ForceMode mode) const {
  // World-space inverse inertia, because the torque is in world axes too. The two modes that
  // ignore mass skip it.
  const btMatrix3x3& inverseInertia = body.Body->getInvInertiaTensorWorld();
  const float dt = _core.FixedDelta;
  switch (mode) {
    case ForceMode::Force: return ToEngine(inverseInertia * ToBullet(torque * dt));
    case ForceMode::Impulse: return ToEngine(inverseInertia * ToBullet(torque));
    case ForceMode::Acceleration: return torque * dt;
    case ForceMode::VelocityChange: return torque;
  }
  return Vector3(0.0f);
}

void BodyForces::AddExplosionForce(BodyId id, float force, const Vector3& position, float radius,
                                  float upwardsModifier, ForceMode mode) {
  BodyRecord* body = FindDynamic(id);
  if (!body) return;
  const Vector3 centreOfMass = ToEngine(body->Body->getCenterOfMassPosition());
  // The closest point of the body's enabled colliders; the centre of mass when the explosion is inside
  // one of them or there is none.
  Vector3 point = centreOfMass;
  float best = std::numeric_limits<float>::infinity();
  for (uint32_t slot : body->Colliders) {
    const ColliderRecord* collider = _core.Colliders.At(slot);
    if (!collider || !collider->Enabled || collider->Resolved.Type == ResolvedShape::Kind::Mesh) continue;
    const btTransform transform = _core.ColliderTransform(*collider);
    const Vector3 local = ToEngine(transform.invXform(ToBullet(position)));
    if (Contains(collider->Resolved, local, 0.0f)) {
      // Overrides a closer point found on an earlier collider: from inside a collider, the push
      // goes through the centre of mass.
      point = centreOfMass;
      break;
    }
    const Vector3 candidate = ToEngine(transform(ToBullet(ClosestPoint(collider->Resolved, local))));
    const float distance = glm::length(candidate - position);
    if (distance < best) {
      best = distance;
      point = candidate;
    }
  }
  const float distance = glm::length(point - position);
  if (radius > 0.0f && distance > radius) return;
  // With radius 10 and distance 4 the force is scaled by 0.6, and it reaches zero at the edge. A
  // radius of zero or less means no limit and full force.
  const float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
  // Lowering the centre tilts the push upwards. Only the direction uses it; the distance and
  // falloff above keep the real position.
  const Vector3 apparentCentre = position - Vector3(0.0f, upwardsModifier, 0.0f);
  const Vector3 offset = point - apparentCentre;
  const float length = glm::length(offset);
  // Too short to give a direction, and dividing by it could produce NaN.
  if (length <= 1e-5f) return;
  AddForceAtPosition(id, offset / length * (force * falloff), point, mode);
}

}  // namespace engine::internal
