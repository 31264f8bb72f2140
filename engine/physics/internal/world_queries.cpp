/*
 * Answers ray and sphere queries by handing Bullet a callback that filters candidates and keeps
 * slots. Filtering happens twice, since one Bullet object may stand for several colliders:
 * needsCollision judges the whole object by its combined layer bits, then addSingleResult judges
 * the single collider that was hit. The slots that remain are turned into ColliderInfo through
 * WorldCore once Bullet is done.
 */
#include "engine/physics/internal/world_queries.h"

#include <algorithm>
#include <cmath>

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/math/math.h"
#include "engine/physics/internal/bullet_math.h"

namespace engine::internal {
namespace {

// A ray origin deeper than this inside a collider counts as starting inside it.
constexpr float INSIDE_TOLERANCE = 1e-5f;
// Overlaps count contacts up to this gap, so touching counts.
constexpr float TOUCH_TOLERANCE = 1e-4f;
// A zero-radius sphere is tested as a point of this radius.
constexpr float POINT_RADIUS = 1e-4f;

// What the query may see of a collider: enabled (else it is not in the world), on a layer of the mask,
// and a trigger only when triggers are asked for.
bool Visible(const ColliderRecord& collider, uint32_t layerMask, bool queryTriggers) {
  // The mask is tested by bit: a collider on layer 8 passes when the mask contains 1 << 8 = 256.
  return collider.Enabled && (layerMask & (1u << collider.Layer)) != 0 && (queryTriggers || !collider.IsTrigger);
}

class RayCallback : public btCollisionWorld::RayResultCallback {
 public:
  RayCallback(const WorldCore& core, const btVector3& origin, const btVector3& direction, uint32_t layerMask,
              bool queryTriggers)
      : _core(core), _origin(origin), _direction(direction), _layerMask(layerMask), _queryTriggers(queryTriggers) {
    // Back faces of triangles are ignored, and convex shapes are tested with the GJK cast instead
    // of Bullet's default ray test.
    m_flags = btTriangleRaycastCallback::kF_FilterBackfaces | btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  }

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const ObjectInfo* info = WorldCore::InfoOf(object);
    // A match here means that some collider of the object may qualify, so the hit itself is
    // checked again in addSingleResult.
    if (!info || (info->LayerBits & _layerMask) == 0) return false;
    if (info->IsTrigger && !_queryTriggers) return false;
    return true;
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    // Bullet reports hits in no particular order; farther ones are dropped before any other work.
    if (result.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    const btCollisionObject* object = result.m_collisionObject;
    // The child index picks the collider within a body's compound; -1 stands for a hit that came
    // without shape info.
    const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    const uint32_t slot = _core.ColliderSlotOf(object, child);
    const ColliderRecord* collider = _core.Colliders.At(slot);
    if (!collider || !Visible(*collider, _layerMask, _queryTriggers)) return m_closestHitFraction;
    const btVector3 normal =
        normalInWorldSpace ? result.m_hitNormalLocal : object->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    // A ray that starts inside a collider, or leaves it through its far side, does not report it.
    if (normal.dot(_direction) > 0.0f) return m_closestHitFraction;
    // The origin is taken into the collider's shape frame, where Contains works. An origin on the
    // surface, or within the tolerance of it, can still hit.
    const btTransform transform = _core.ColliderTransform(*collider);
    if (Contains(collider->Resolved, ToEngine(transform.invXform(_origin)), INSIDE_TOLERANCE)) {
      return m_closestHitFraction;
    }
    // The fraction shrinks for accepted hits alone, so a rejected collider never hides one behind
    // it. After a hit at 0.4, one at 0.6 is dropped by the first test while one at 0.3 replaces
    // it.
    m_closestHitFraction = result.m_hitFraction;
    m_collisionObject = object;
    Slot = slot;
    // A normal of zero length cannot be normalized, so the hit then faces back along the ray:
    // direction (0, 0, 1) gives (0, 0, -1).
    Normal = normal.length2() > 0.0f ? normal.normalized() : -_direction;
    return m_closestHitFraction;
  }

  uint32_t Slot = NO_SLOT;
  btVector3 Normal{0, 0, 0};

 private:
  const WorldCore& _core;
  btVector3 _origin;
  btVector3 _direction;
  uint32_t _layerMask;
  bool _queryTriggers;
};

class OverlapCallback : public btCollisionWorld::ContactResultCallback {
 public:
  OverlapCallback(const WorldCore& core, const btCollisionObject* probe, uint32_t layerMask, bool queryTriggers,
                  bool firstOnly)
      : _core(core), _probe(probe), _layerMask(layerMask), _queryTriggers(queryTriggers), _firstOnly(firstOnly) {
    // Makes Bullet report contacts across a small gap; otherwise shapes that barely touch could be
    // missed.
    m_closestDistanceThreshold = TOUCH_TOLERANCE;
  }

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    // Once something is found, the remaining objects are turned away before the costly shape test.
    if (_firstOnly && !Found.empty()) return false;
    const ObjectInfo* info = WorldCore::InfoOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (!info || (info->LayerBits & _layerMask) == 0) return false;
    return _queryTriggers || !info->IsTrigger;
  }

  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int index0,
                           const btCollisionObjectWrapper* wrap1, int, int index1) override {
    if (point.getDistance() > TOUCH_TOLERANCE) return 0;
    // The probe may arrive on either side of the pair, and the child index must be taken from the
    // side that is not the probe.
    const bool probeFirst = wrap0->getCollisionObject() == _probe;
    const btCollisionObject* other = probeFirst ? wrap1->getCollisionObject() : wrap0->getCollisionObject();
    const uint32_t slot = _core.ColliderSlotOf(other, probeFirst ? index1 : index0);
    const ColliderRecord* collider = _core.Colliders.At(slot);
    if (!collider || !Visible(*collider, _layerMask, _queryTriggers)) return 0;
    // One collider can yield several contact points, so its slot is added just once.
    if (std::find(Found.begin(), Found.end(), slot) == Found.end()) Found.push_back(slot);
    return 0;
  }

  std::vector<uint32_t> Found;

 private:
  const WorldCore& _core;
  const btCollisionObject* _probe;
  uint32_t _layerMask;
  bool _queryTriggers;
  bool _firstOnly;
};

}  // namespace

std::optional<RayHit> WorldQueries::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                                uint32_t layerMask, bool queryTriggers) const {
  const Vector3 unit = math::Normalize(direction);
  // The negated comparison also turns away a NaN distance, which `maxDistance <= 0` would let
  // through.
  if (math::SqrMagnitude(unit) == 0.0f || !(maxDistance > 0.0f)) return std::nullopt;
  // An endless ray ends just past the far corner of everything in the world.
  btVector3 worldMin;
  btVector3 worldMax;
  _core.Broadphase().getBroadphaseAabb(worldMin, worldMax);
  const btVector3 from = ToBullet(origin);
  btVector3 farthest;
  for (int axis = 0; axis < 3; ++axis) {
    // Takes the larger distance to the two world bounds on this axis. From the origin with bounds
    // of -10 and 10 on each axis, farthest is (10, 10, 10).
    farthest[axis] = std::max(std::fabs(worldMin[axis] - from[axis]), std::fabs(worldMax[axis] - from[axis]));
  }
  // In that example the length is 17.32 + 1 = 18.32 for an infinite maxDistance and 5 for a
  // maxDistance of 5. Without the cut, infinity times a zero component of the direction would make
  // the end point NaN.
  const float length = std::min(maxDistance, farthest.length() + 1.0f);
  const btVector3 to = from + ToBullet(unit) * length;
  RayCallback callback(_core, from, ToBullet(unit), layerMask, queryTriggers);
  _core.Dynamics().rayTest(from, to, callback);
  if (callback.Slot == NO_SLOT) return std::nullopt;
  RayHit hit;
  // The fraction refers to the shortened ray, so it is scaled by length and not by maxDistance:
  // 0.5 of 18.32 gives 9.16.
  hit.Distance = callback.m_closestHitFraction * length;
  hit.Point = origin + unit * hit.Distance;
  hit.Normal = ToEngine(callback.Normal);
  hit.Collider = _core.Describe(callback.Slot);
  return hit;
}

std::vector<ColliderInfo> WorldQueries::OverlapSphere(const Vector3& centre, float radius, uint32_t layerMask,
                                                      bool queryTriggers, bool firstOnly) const {
  std::vector<ColliderInfo> found;
  // Rejects negative and NaN radii; zero passes and is raised to POINT_RADIUS.
  if (!(radius >= 0.0f)) return found;
  btSphereShape sphere(std::max(radius, POINT_RADIUS));
  // The probe lives on the stack and is never inserted into the world, so it needs no removal and
  // other queries cannot meet it.
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(centre)));
  OverlapCallback callback(_core, &probe, layerMask, queryTriggers, firstOnly);
  _core.Dynamics().contactTest(&probe, callback);
  // Sorting by slot makes the result order independent of the order in which Bullet visits the
  // objects.
  std::sort(callback.Found.begin(), callback.Found.end());
  found.reserve(callback.Found.size());
  for (uint32_t slot : callback.Found) found.push_back(_core.Describe(slot));
  return found;
}

}  // namespace engine::internal
