/*
 * Moves a character capsule through the Bullet world and works out where it ends, what it touched
 * and on which sides. Move pushes the capsule out of static overlaps, then Try runs the up, side
 * and down passes, and an invalid step leads to a second Try without stepping. The passes go
 * through Sweep, whose callback keeps the nearest surface that opposes the motion, and they gather
 * flags and hits in one Attempt. The world is only queried; the mover's own object stays where it
 * was.
 */
#include "engine/physics/internal/character_sweep.h"

#include <algorithm>
#include <cmath>

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include "engine/math/math.h"
#include "engine/physics/internal/bullet_math.h"

namespace engine::internal {
namespace {

// The sweep capsule is grown by the skin width less this, and stops this short of a hit, so the gap to
// a surface ends up between skin - epsilon and skin.
constexpr float CONTACT_EPSILON = 0.001f;
constexpr int MAX_SLIDES = 4;
constexpr int MAX_RECOVERY_STEPS = 4;
constexpr float MIN_SWEEP = 1e-6f;
// Sweep contact points are a few millimetres off on edges; a step landing this much above the step
// offset still counts.
constexpr float STEP_TOLERANCE = 0.01f;

// The layer is tested per collider because an object can be a compound with children on different
// layers; needsCollision has only let the object as a whole through.
bool Usable(const ColliderRecord* collider, uint32_t collidesWith) {
  return collider && collider->Enabled && !collider->IsTrigger && (collidesWith & (1u << collider->Layer)) != 0;
}

// Sweeps of the mover's capsule: solid colliders on layers it collides with, never itself, and only
// surfaces it moves into (a surface it moves away from or along does not stop it).
class SweepCallback : public btCollisionWorld::ConvexResultCallback {
 public:
  SweepCallback(const WorldCore& core, const btCollisionObject* self, uint32_t layerBit, uint32_t collidesWith,
                const btVector3& direction)
      : _core(core), _self(self), _layerBit(layerBit), _collidesWith(collidesWith), _direction(direction) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (object == _self) return false;
    const ObjectInfo* info = WorldCore::InfoOf(object);
    return info && !info->IsTrigger && (info->LayerBits & _collidesWith) != 0 && (info->CollidesWith & _layerBit) != 0;
  }

  // Returning the old fraction without storing anything rejects a surface, so one farther along
  // can still become the nearest hit.
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
    const btCollisionObject* object = result.m_hitCollisionObject;
    btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                          : object->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    if (normal.length2() < 1e-12f) return m_closestHitFraction;
    normal.normalize();
    // The normal of a real obstacle faces against the motion. Walking along (1, 0, 0) on a floor
    // with normal (0, 1, 0) gives a dot product of 0, so the floor does not block the side pass.
    if (normal.dot(_direction) > -1e-4f) return m_closestHitFraction;
    const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    const uint32_t slot = _core.ColliderSlotOf(object, child);
    if (!Usable(_core.Colliders.At(slot), _collidesWith)) return m_closestHitFraction;
    if (result.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    m_closestHitFraction = result.m_hitFraction;
    Slot = slot;
    Normal = normal;
    Point = result.m_hitPointLocal;
    return m_closestHitFraction;
  }

  uint32_t Slot = NO_SLOT;
  btVector3 Normal{0, 0, 0};
  btVector3 Point{0, 0, 0};

 private:
  const WorldCore& _core;
  const btCollisionObject* _self;
  uint32_t _layerBit;
  uint32_t _collidesWith;
  btVector3 _direction;
};

// Overlaps of the capsule with static solid geometry, for recovery: the deepest one and its push.
class RecoveryCallback : public btCollisionWorld::ContactResultCallback {
 public:
  RecoveryCallback(const WorldCore& core, const btCollisionObject* probe, const btCollisionObject* self,
                   uint32_t layerBit, uint32_t collidesWith)
      : _core(core), _probe(probe), _self(self), _layerBit(layerBit), _collidesWith(collidesWith) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (object == _self) return false;
    const ObjectInfo* info = WorldCore::InfoOf(object);
    return info && info->Motion == MotionType::Static && !info->IsTrigger && (info->LayerBits & _collidesWith) != 0 &&
           (info->CollidesWith & _layerBit) != 0;
  }

  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    // Bullet gives a negative distance for penetration, so the sign is turned to get a depth.
    // Depth starts at 0, which leaves out contacts that merely touch.
    const float depth = -point.getDistance();
    if (depth <= Depth) return 0;
    Depth = depth;
    // The normal points from B towards A; the push moves the probe away from the other side.
    Push = wrap0->getCollisionObject() == _probe ? point.m_normalWorldOnB : -point.m_normalWorldOnB;
    return 0;
  }

  float Depth = 0.0f;
  btVector3 Push{0, 0, 0};

 private:
  const WorldCore& _core;
  const btCollisionObject* _probe;
  const btCollisionObject* _self;
  uint32_t _layerBit;
  uint32_t _collidesWith;
};

// Rays for the ground check: solid colliders the mover collides with, never the mover.
class GroundRayCallback : public btCollisionWorld::ClosestRayResultCallback {
 public:
  GroundRayCallback(const btVector3& from, const btVector3& to, const btCollisionObject* self, uint32_t layerBit,
                    uint32_t collidesWith)
      : ClosestRayResultCallback(from, to), _self(self), _layerBit(layerBit), _collidesWith(collidesWith) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (object == _self) return false;
    const ObjectInfo* info = WorldCore::InfoOf(object);
    return info && !info->IsTrigger && (info->LayerBits & _collidesWith) != 0 && (info->CollidesWith & _layerBit) != 0;
  }

 private:
  const btCollisionObject* _self;
  uint32_t _layerBit;
  uint32_t _collidesWith;
};

}  // namespace

// The mask and the slope cosine are computed once, so later changes to the settings or layers are
// not seen. Core and mover are held by reference and must outlive this object.
CharacterSweep::CharacterSweep(const WorldCore& core, const MoverRecord& mover)
    : _core(core),
      _mover(mover),
      _self(mover.Object.get()),
      _layerBit(1u << mover.Settings.Layer),
      _collidesWith(core.Layers.CollisionMask(mover.Settings.Layer)),
      _cosSlopeLimit(std::cos(mover.Settings.SlopeLimit * math::DEG_TO_RAD)) {}

// The y of a unit normal is the cosine of the slope angle. With a limit of 45 degrees the bound is
// about 0.707: a 30 degree slope (0.866) passes and a 60 degree one (0.5) does not. The small
// tolerance keeps a slope exactly at the limit walkable.
bool CharacterSweep::Walkable(const Vector3& normal) const { return normal.y >= _cosSlopeLimit - 1e-4f; }

CharacterSweep::Hit CharacterSweep::Sweep(const Vector3& from, const Vector3& to) const {
  Hit hit;
  const Vector3 delta = to - from;
  const float length = glm::length(delta);
  if (length < MIN_SWEEP) return hit;
  SweepCallback callback(_core, _self, _layerBit, _collidesWith, ToBullet(delta / length));
  const btQuaternion upright = btQuaternion::getIdentity();
  _core.Dynamics().convexSweepTest(_mover.SweepShape.get(), btTransform(upright, ToBullet(from)),
                                   btTransform(upright, ToBullet(to)), callback, 0.0f);
  if (callback.Slot == NO_SLOT) return hit;
  hit.Found = true;
  hit.Fraction = callback.m_closestHitFraction;
  hit.Normal = ToEngine(callback.Normal);
  hit.Point = ToEngine(callback.Point);
  hit.Slot = callback.Slot;
  return hit;
}

// Uses the mover's Shape, not the grown SweepShape, so surfaces inside the skin gap are not
// overlaps. Each round cures only the deepest contact, so a capsule sunk in both floor and wall
// may need two; an overlap left after the last round is accepted.
Vector3 CharacterSweep::Recover(const Vector3& centre) const {
  btCollisionObject probe;
  probe.setCollisionShape(_mover.Shape.get());
  Vector3 position = centre;
  for (int i = 0; i < MAX_RECOVERY_STEPS; ++i) {
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(position)));
    RecoveryCallback callback(_core, &probe, _self, _layerBit, _collidesWith);
    _core.Dynamics().contactTest(&probe, callback);
    if (callback.Depth <= CONTACT_EPSILON) break;
    position += ToEngine(callback.Push) * callback.Depth;
  }
  return position;
}

// Resting on a step's edge, a sweep normal of (-0.8, 0.6, 0) would fail a 45 degree limit. Inward
// is then (1, 0, 0): the ray starts 1 cm in over the tread and 5 cm above the contact, ends 10 cm
// below it, and the tread's (0, 1, 0) passes. If the ray finds nothing, the sweep normal decides.
bool CharacterSweep::GroundIsWalkable(const Hit& hit) const {
  Vector3 inward(-hit.Normal.x, 0.0f, -hit.Normal.z);
  const float length = glm::length(inward);
  inward = length > 1e-4f ? inward / length : Vector3(0.0f);
  const Vector3 from = hit.Point + inward * 0.01f + Vector3(0.0f, 0.05f, 0.0f);
  const Vector3 to = from - Vector3(0.0f, 0.15f, 0.0f);
  GroundRayCallback callback(ToBullet(from), ToBullet(to), _self, _layerBit, _collidesWith);
  _core.Dynamics().rayTest(ToBullet(from), ToBullet(to), callback);
  if (!callback.hasHit()) return Walkable(hit.Normal);
  return Walkable(glm::normalize(ToEngine(callback.m_hitNormalWorld)));
}

// Keeps one entry per collider across the passes of an attempt, the first contact winning.
// Direction and length are those of the pass, or of the slide within it, not of the whole move.
void CharacterSweep::Record(const Hit& hit, const Vector3& direction, float length, Attempt& attempt) const {
  const ColliderId id = _core.ColliderIdOf(hit.Slot);
  for (const ControllerHit& existing : attempt.Hits) {
    if (existing.Collider.Collider == id) return;
  }
  ControllerHit entry;
  entry.Collider = _core.Describe(hit.Slot);
  entry.Point = hit.Point;
  entry.Normal = hit.Normal;
  entry.MoveDirection = direction;
  entry.MoveLength = length;
  attempt.Hits.push_back(entry);
}

Vector3 CharacterSweep::StraightPass(const Vector3& centre, const Vector3& displacement, Hit& hit) const {
  hit = Sweep(centre, centre + displacement);
  if (!hit.Found) return centre + displacement;
  const float length = glm::length(displacement);
  // A hit at fraction 0.5 of a 0.4 sweep gives 0.199. A hit nearer than the epsilon gives 0 rather
  // than a move backwards.
  const float travel = std::max(0.0f, hit.Fraction * length - CONTACT_EPSILON);
  return centre + displacement / length * travel;
}

// Each round sweeps what is left of the move, stops short of the hit and takes out the part that
// runs into its plane. A remainder of (1, 0, 0) against a wall normal of (-0.6, 0, 0.8) becomes
// (0.64, 0, 0.48). Whatever is left after the last round is dropped.
Vector3 CharacterSweep::SidePass(const Vector3& centre, const Vector3& displacement, float groundLevel, float step,
                                 Attempt& attempt) const {
  Vector3 position = centre;
  Vector3 remaining = displacement;
  Vector3 planes[MAX_SLIDES];
  int planeCount = 0;
  for (int i = 0; i < MAX_SLIDES; ++i) {
    const float length = glm::length(remaining);
    if (length < MIN_SWEEP) break;
    const Vector3 direction = remaining / length;
    const Hit hit = Sweep(position, position + remaining);
    if (!hit.Found) {
      position += remaining;
      break;
    }
    const float travel = std::max(0.0f, hit.Fraction * length - CONTACT_EPSILON);
    position += direction * travel;
    Record(hit, direction, length, attempt);
    Vector3 normal = hit.Normal;
    // With the ground level at 0 and a step of 0.3, a contact above 0.301 counts as a wall even
    // where its normal is walkable.
    const bool tooHigh = hit.Point.y > groundLevel + step + CONTACT_EPSILON;
    if (!Walkable(normal) || tooHigh) {
      // A wall: slide along it horizontally, never up it.
      const Vector3 flat(normal.x, 0.0f, normal.z);
      if (glm::length(flat) > 1e-4f) normal = glm::normalize(flat);
      attempt.Flags |= CollisionFlags::Sides;
    } else {
      attempt.Flags |= CollisionFlags::Below;
    }
    remaining = direction * (length - travel);
    remaining -= normal * glm::dot(remaining, normal);
    // In a crease of two planes, slide along their line; three planes make a corner.
    for (int p = 0; p < planeCount; ++p) {
      if (glm::dot(remaining, planes[p]) >= -1e-6f) continue;
      const Vector3 crease = glm::cross(planes[p], normal);
      const float creaseLength = glm::length(crease);
      remaining = creaseLength > 1e-4f ? crease / creaseLength * glm::dot(crease / creaseLength, remaining)
                                       : Vector3(0.0f);
      break;
    }
    planes[planeCount++] = normal;
    // Stops once the slide makes no headway along the wanted move; otherwise a corner could send
    // the capsule back and forth.
    if (glm::dot(remaining, displacement) <= 0.0f) break;
  }
  return position;
}

CharacterSweep::Attempt CharacterSweep::Try(const Vector3& start, const Vector3& horizontal, float vertical,
                                            float step) const {
  Attempt attempt;
  const MoverSettings& settings = _mover.Settings;
  const float halfHeight = settings.Height * 0.5f;
  // The lowest point of the sweep capsule: what rests on the ground.
  const float groundLevel = start.y - halfHeight - settings.SkinWidth + CONTACT_EPSILON;
  Vector3 position = start;
  Hit hit;

  const float rise = step + std::max(0.0f, vertical);
  if (rise > 0.0f) {
    position = StraightPass(position, Vector3(0.0f, rise, 0.0f), hit);
    if (hit.Found) {
      Record(hit, Vector3(0.0f, 1.0f, 0.0f), rise, attempt);
      // A ceiling met only by the step lift is recorded as a hit but not flagged, since no upward
      // move was asked for.
      if (vertical > 0.0f) attempt.Flags |= CollisionFlags::Above;
    }
  }
  // The upward part of the move has first claim on the height gained. With a step of 0.3 and a
  // vertical of 0.2, a rise cut off at 0.35 counts 0.15 as step, to be sunk again, and one cut off
  // at 0.15 counts none.
  const float stepTaken = std::max(0.0f, (position.y - start.y) - std::max(0.0f, vertical));

  position = SidePass(position, horizontal, groundLevel, step, attempt);

  const float sink = stepTaken + std::max(0.0f, -vertical);
  if (sink > 0.0f) {
    position = StraightPass(position, Vector3(0.0f, -sink, 0.0f), hit);
    if (hit.Found) {
      Record(hit, Vector3(0.0f, -1.0f, 0.0f), sink, attempt);
      attempt.Flags |= CollisionFlags::Below;
      // A step may only land on ground no higher than the step offset, and not on a steep slope it
      // climbed by stepping.
      if (stepTaken > 0.0f && (hit.Point.y > groundLevel + step + STEP_TOLERANCE ||
                               (position.y > start.y + vertical + CONTACT_EPSILON && !GroundIsWalkable(hit)))) {
        // The slope case needs an end height above start.y + vertical: a capsule that comes down
        // to that height or lower gained nothing by stepping, so steep ground there does not void
        // the step.
        attempt.InvalidStep = true;
      }
    }
  }
  attempt.End = position;
  return attempt;
}

CharacterSweep::Result CharacterSweep::Move(const Vector3& position, const Vector3& displacement) const {
  const Vector3 offset = _mover.Settings.Centre;
  const Vector3 start = Recover(position + offset);
  const Vector3 horizontal(displacement.x, 0.0f, displacement.z);
  const bool sideways = glm::length(horizontal) > MIN_SWEEP;
  const float step = sideways ? _mover.Settings.StepOffset : 0.0f;
  Attempt attempt = Try(start, horizontal, displacement.y, step);
  // The first attempt is replaced whole, so contacts made during the undone step are not reported.
  if (attempt.InvalidStep) attempt = Try(start, horizontal, displacement.y, 0.0f);
  Result result;
  // The passes work on the capsule centre, so the offset comes off again. Start differs from the
  // given position by the recovery push alone.
  result.Start = start - offset;
  result.End = attempt.End - offset;
  result.Flags = attempt.Flags;
  result.Hits = std::move(attempt.Hits);
  return result;
}

}  // namespace engine::internal
