/*
 * Keeps each character mover as two linked records: a MoverRecord with the settings and the
 * kinematic Bullet object, and a ColliderRecord that presents its capsule as a collider. Each
 * stores the other's slot. Move asks CharacterSweep where the mover ends up, and Place copies that
 * position to the collider and the Bullet object. Settings.Position is the source for both, so a
 * change to it must be followed by Place.
 */
#include "engine/physics/internal/mover_store.h"

#include <algorithm>
#include <cmath>

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include "engine/physics/internal/bullet_math.h"
#include "engine/physics/internal/character_sweep.h"

namespace engine::internal {
namespace {

constexpr float MIN_RADIUS = 0.01f;
constexpr float MIN_SKIN = 0.001f;

// Catches NaN and infinity before the limits are applied, because std::clamp would let a NaN
// through.
float Finite(float value, float fallback) { return std::isfinite(value) ? value : fallback; }

// Settings within their documented limits.
MoverSettings Sanitised(MoverSettings settings) {
  const MoverSettings defaults;
  // Radius comes first because the height and skin limits depend on it. Radius 0.5 with height 0.6
  // gives height 1.0. The smallest radius, 0.01, still leaves a skin range of 0.001 to 0.005, so
  // the clamp's bounds never cross.
  settings.Radius = std::max(MIN_RADIUS, Finite(settings.Radius, defaults.Radius));
  settings.Height = std::max(2.0f * settings.Radius, Finite(settings.Height, defaults.Height));
  settings.SkinWidth = std::clamp(Finite(settings.SkinWidth, defaults.SkinWidth), MIN_SKIN, settings.Radius * 0.5f);
  settings.StepOffset = std::max(0.0f, Finite(settings.StepOffset, defaults.StepOffset));
  settings.SlopeLimit = std::clamp(Finite(settings.SlopeLimit, defaults.SlopeLimit), 0.0f, 180.0f);
  settings.MinMoveDistance = std::max(0.0f, Finite(settings.MinMoveDistance, defaults.MinMoveDistance));
  if (settings.Layer < 0 || settings.Layer >= LayerSettings::COUNT) settings.Layer = 0;
  return settings;
}

}  // namespace

MoverId MoverStore::Create(const MoverSettings& settings) {
  auto record = std::make_unique<MoverRecord>();
  record->Settings = Sanitised(settings);
  record->Object.reset(new btCollisionObject());
  record->Object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
  record->Object->forceActivationState(DISABLE_DEACTIVATION);
  record->Object->setFriction(SURFACE_FRICTION);
  const auto moverHandle = _core.Movers.Insert(std::move(record));
  MoverRecord& mover = *_core.Movers.At(moverHandle.Index);

  auto colliderRecord = std::make_unique<ColliderRecord>();
  colliderRecord->MoverSlot = moverHandle.Index;
  colliderRecord->UserId = settings.UserId;
  colliderRecord->ObjectId = settings.ObjectId;
  const auto colliderHandle = _core.Colliders.Insert(std::move(colliderRecord));
  mover.ColliderSlot = colliderHandle.Index;
  ColliderRecord& collider = *_core.Colliders.At(colliderHandle.Index);
  // The object now points into the collider record, so that record must outlive the object's stay
  // in the world.
  mover.Object->setUserPointer(&collider.Info);
  BuildShapes(mover, collider);
  // InWorld is still false, so this only sets the transform; shape, filter data and pose are all
  // ready before the insertion.
  Place(mover, collider);
  if (mover.Settings.Enabled) {
    _core.Insert(mover.Object.get());
    mover.InWorld = true;
  }
  return {moverHandle.Index, moverHandle.Generation};
}

void MoverStore::Destroy(MoverId id) {
  MoverRecord* mover = _core.Find(id);
  if (!mover) return;
  // The object leaves the world before the collider record it points into is removed. The mover
  // goes last because it holds the collider's slot.
  if (mover->InWorld) _core.Remove(mover->Object.get());
  _core.Colliders.Remove(mover->ColliderSlot);
  _core.Movers.Remove(id.Index);
}

void MoverStore::BuildShapes(MoverRecord& mover, ColliderRecord& collider) {
  const MoverSettings& s = mover.Settings;
  // Bullet's capsule height excludes the round caps: height 2 and radius 0.5 leave a cylinder of
  // 1. At the smallest allowed height it is 0 and the capsule is a sphere.
  const float cylinder = s.Height - 2.0f * s.Radius;
  mover.Shape.reset(new btCapsuleShape(s.Radius, cylinder));
  mover.SweepShape.reset(new btCapsuleShape(s.Radius + s.SkinWidth - 0.001f, cylinder));
  collider.Shape = CapsuleShape{s.Radius, s.Height, CapsuleDirection::Y, s.Centre};
  collider.Resolved = ResolveShape(collider.Shape, Vector3(1.0f));
  collider.Layer = s.Layer;
  collider.Enabled = s.Enabled;
  collider.Tag.Layers = &_core.Layers;
  collider.Tag.Layer = s.Layer;
  ObjectInfo& info = collider.Info;
  info.Kind = ObjectKind::Mover;
  info.Motion = MotionType::Kinematic;
  info.Slot = mover.ColliderSlot;
  // Sanitised has already forced Layer into range, which keeps this shift valid.
  info.LayerBits = 1u << s.Layer;
  info.CollidesWith = _core.Layers.CollisionMask(s.Layer);
  mover.Shape->setUserPointer(&collider.Tag);
  mover.Shape->setUserIndex(static_cast<int>(mover.ColliderSlot));
  mover.Object->setCollisionShape(mover.Shape.get());
}

// The collider receives the mover's own position, since its shape already contains Centre, while
// the Bullet object needs the sum: position (0, 0, 0) with centre (0, 1, 0) puts it at (0, 1, 0).
// The identity rotation keeps the capsule upright.
void MoverStore::Place(MoverRecord& mover, ColliderRecord& collider) {
  collider.Position = mover.Settings.Position;
  mover.Object->setWorldTransform(
      btTransform(btQuaternion::getIdentity(), ToBullet(mover.Settings.Position + mover.Settings.Centre)));
  if (mover.InWorld) _core.Dynamics().updateSingleAabb(mover.Object.get());
}

CollisionFlags MoverStore::Move(MoverId id, const Vector3& displacement, float deltaTime) {
  MoverRecord* mover = _core.Find(id);
  if (!mover || !mover->Settings.Enabled) return CollisionFlags::None;
  ColliderRecord& collider = *_core.Colliders.At(mover->ColliderSlot);
  mover->Hits.clear();
  // Written as a negated >= so that a NaN length also counts as no move.
  if (!(glm::length(displacement) >= mover->Settings.MinMoveDistance)) {
    mover->Flags = CollisionFlags::None;
    mover->Velocity = Vector3(0.0f);
    return mover->Flags;
  }
  const CharacterSweep sweep(_core, *mover);
  CharacterSweep::Result result = sweep.Move(mover->Settings.Position, displacement);
  mover->Settings.Position = result.End;
  mover->Flags = result.Flags;
  mover->Hits = std::move(result.Hits);
  // Velocity follows the distance really covered, not the one requested: 0.4 m covered of 1 m in
  // 0.02 s gives 20 m/s. A zero time step gives zero instead of a division by zero.
  mover->Velocity = deltaTime > 0.0f ? (result.End - result.Start) / deltaTime : Vector3(0.0f);
  Place(*mover, collider);
  return mover->Flags;
}

// Moves without a sweep, so obstacles are ignored, and the flags, velocity and hits of the last
// Move stay as they were.
void MoverStore::SetPosition(MoverId id, const Vector3& position) {
  MoverRecord* mover = _core.Find(id);
  if (!mover) return;
  mover->Settings.Position = position;
  Place(*mover, *_core.Colliders.At(mover->ColliderSlot));
}

void MoverStore::SetEnabled(MoverId id, bool enabled) {
  MoverRecord* mover = _core.Find(id);
  // Returning when nothing changes keeps the object from being inserted or removed twice.
  if (!mover || mover->Settings.Enabled == enabled) return;
  mover->Settings.Enabled = enabled;
  ColliderRecord& collider = *_core.Colliders.At(mover->ColliderSlot);
  collider.Enabled = enabled;
  if (enabled) {
    Place(*mover, collider);
    _core.Insert(mover->Object.get());
  } else {
    _core.Remove(mover->Object.get());
    mover->Flags = CollisionFlags::None;
    mover->Velocity = Vector3(0.0f);
    mover->Hits.clear();
  }
  mover->InWorld = enabled;
}

void MoverStore::Configure(MoverId id, const MoverSettings& settings) {
  MoverRecord* mover = _core.Find(id);
  if (!mover) return;
  MoverSettings next = Sanitised(settings);
  // Position, enabled state and ids survive from the record; the caller's values for them are
  // ignored.
  next.Position = mover->Settings.Position;
  next.Enabled = mover->Settings.Enabled;
  next.UserId = mover->Settings.UserId;
  next.ObjectId = mover->Settings.ObjectId;
  mover->Settings = next;
  ColliderRecord& collider = *_core.Colliders.At(mover->ColliderSlot);
  // New shapes replace the old only after the object has let go of them; reinsertion drops pairs
  // made for the old shape and re-filters the layer.
  BulletPtr<btCapsuleShape> oldShape = std::move(mover->Shape);
  BulletPtr<btCapsuleShape> oldSweep = std::move(mover->SweepShape);
  BuildShapes(*mover, collider);
  Place(*mover, collider);
  if (mover->InWorld) _core.Reinsert(mover->Object.get());
}

}  // namespace engine::internal
