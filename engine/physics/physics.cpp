/*
 * Forwards static calls to the world of the current PhysicsSystem and turns the answers into
 * engine components. The system is looked up on each call, with a fallback when there is none.
 * World results carry user ids, which the system's maps lead back to components.
 */
#include "engine/physics/physics.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"

namespace engine {

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      bool queryTriggers) {
  RaycastHit hit;
  return Raycast(origin, direction, hit, maxDistance, layerMask, queryTriggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, bool queryTriggers) {
  const PhysicsSystem* system = PhysicsSystem::Current();
  if (!system) return false;
  // The cast keeps the bits, so ALL_LAYERS (-1) becomes a mask with all 32 bits set.
  const auto found =
      system->World().Raycast(origin, direction, maxDistance, static_cast<uint32_t>(layerMask), queryTriggers);
  if (!found) return false;
  // The caller's hit is reset after a success only, so a miss leaves it untouched. The reset also
  // clears a rigidbody left from an earlier hit when this collider has no body.
  hit = RaycastHit{};
  hit.Point = found->Point;
  hit.Normal = found->Normal;
  hit.Distance = found->Distance;
  hit.HitCollider = system->FindCollider(found->Collider.ColliderUserId);
  if (!found->Collider.Body.IsNull()) hit.HitRigidbody = system->FindRigidbody(found->Collider.BodyUserId);
  return true;
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& centre, float radius, int layerMask,
                                              bool queryTriggers) {
  std::vector<Collider*> colliders;
  const PhysicsSystem* system = PhysicsSystem::Current();
  if (!system) return colliders;
  for (const ColliderInfo& info :
       system->World().OverlapSphere(centre, radius, static_cast<uint32_t>(layerMask), queryTriggers)) {
    // An id without a registered component is skipped, which keeps null pointers out of the list.
    if (Collider* collider = system->FindCollider(info.ColliderUserId)) colliders.push_back(collider);
  }
  return colliders;
}

bool Physics::CheckSphere(const Vector3& centre, float radius, int layerMask, bool queryTriggers) {
  const PhysicsSystem* system = PhysicsSystem::Current();
  return system && system->World().CheckSphere(centre, radius, static_cast<uint32_t>(layerMask), queryTriggers);
}

Vector3 Physics::GetGravity() {
  const PhysicsSystem* system = PhysicsSystem::Current();
  // Without a system, callers still get a usable downward gravity, while SetGravity has no effect.
  return system ? system->World().GetGravity() : Vector3(0.0f, -9.81f, 0.0f);
}

void Physics::SetGravity(const Vector3& gravity) {
  if (PhysicsSystem* system = PhysicsSystem::Current()) system->World().SetGravity(gravity);
}

}  // namespace engine
