/*
 * Creates, changes and destroys colliders while keeping the record, the owning body's collider
 * list and the Bullet side in step. A static collider or a trigger has a Bullet object of its own;
 * a solid collider on a body has only a shape, which the body store puts into the body's compound.
 * Changes are written to the record first, then either Apply brings object, filter data, world
 * membership and body up to date, or just the part that the change needs is done. A mover's own
 * capsule is left alone by the changing methods.
 */
#include "engine/physics/internal/collider_store.h"

#include <algorithm>
#include <string>

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include "engine/core/log.h"
#include "engine/physics/internal/bullet_math.h"
#include "engine/physics/internal/shape_factory.h"

namespace engine::internal {
namespace {

constexpr const char* MESH_ON_BODY =
    "a mesh collider cannot move with a rigid body; give the body box, sphere or capsule colliders, or remove "
    "the body";

// The layer is used as a shift count when masks are tested, so a value such as 32 must not reach a
// record; it becomes 0 with a warning rather than failing the call.
int CheckedLayer(int layer) {
  if (layer >= 0 && layer < LayerSettings::COUNT) return layer;
  LogWarning("collider layer " + std::to_string(layer) + " is outside 0..31; using layer 0 (Default)");
  return 0;
}

bool IsMesh(const ColliderShape& shape) { return std::holds_alternative<MeshShape>(shape); }

}  // namespace

// Everything checked for failure comes before the record is inserted, so a failed call returns an
// empty id and leaves nothing behind.
ColliderId ColliderStore::Create(const ColliderSettings& settings) {
  BodyRecord* body = nullptr;
  if (!settings.Body.IsNull()) {
    body = _core.Find(settings.Body);
    if (!body) {
      LogError("collider not created: the body it was to be attached to no longer exists");
      return {};
    }
    if (IsMesh(settings.Shape)) {
      LogError(std::string("collider not created: ") + MESH_ON_BODY);
      return {};
    }
  }
  BuiltShape built = BuildShape(settings.Shape, settings.Scale);
  if (!built.Shape) {
    LogError("collider not created: " + built.Error);
    return {};
  }
  auto record = std::make_unique<ColliderRecord>();
  record->Shape = settings.Shape;
  record->Scale = settings.Scale;
  record->BodySlot = body ? settings.Body.Index : NO_SLOT;
  record->Position = settings.Position;
  record->Rotation = settings.Rotation;
  record->IsTrigger = settings.IsTrigger;
  record->Enabled = settings.Enabled;
  record->Layer = CheckedLayer(settings.Layer);
  record->UserId = settings.UserId;
  record->ObjectId = settings.ObjectId;
  record->Resolved = built.Resolved;
  record->BulletShape = std::move(built.Shape);
  record->Mesh = std::move(built.Mesh);
  const auto handle = _core.Colliders.Insert(std::move(record));
  ColliderRecord& collider = *_core.Colliders.At(handle.Index);
  // Must come before Apply, whose Rebuild makes the compound from the body's colliders.
  if (body) body->Colliders.push_back(handle.Index);
  Apply(collider, handle.Index);
  return {handle.Index, handle.Generation};
}

void ColliderStore::Destroy(ColliderId id) {
  ColliderRecord* collider = _core.Find(id);
  if (!collider || collider->MoverSlot != NO_SLOT) return;
  if (collider->InWorld) {
    _core.Remove(collider->Object.get());
    collider->InWorld = false;
  }
  if (BodyRecord* body = _core.Bodies.At(collider->BodySlot)) {
    std::erase(body->Colliders, id.Index);
    // The compound must drop the shape before the record frees it.
    if (!collider->IsTrigger) _bodies.Rebuild(collider->BodySlot);
  }
  _core.Colliders.Remove(id.Index);
}

// Only makes or drops the object. A new one starts outside the world, and Apply settles its
// membership once its filter data and transform are set.
void ColliderStore::UpdateObject(ColliderRecord& collider) {
  const bool needsObject = collider.BodySlot == NO_SLOT || collider.IsTrigger;
  if (needsObject && !collider.Object) {
    collider.Object.reset(new btCollisionObject());
    collider.Object->setCollisionShape(collider.BulletShape.get());
    collider.Object->setFriction(SURFACE_FRICTION);
    collider.Object->setRestitution(0.0f);
  } else if (!needsObject && collider.Object) {
    if (collider.InWorld) _core.Remove(collider.Object.get());
    collider.InWorld = false;
    collider.Object.reset();
  }
}

void ColliderStore::Apply(ColliderRecord& collider, uint32_t slot) {
  UpdateObject(collider);
  _core.RefreshColliderInfo(collider, slot);
  if (collider.Object) {
    collider.Object->setWorldTransform(_core.ColliderTransform(collider));
    if (collider.InWorld) _core.Reinsert(collider.Object.get());
    _core.UpdateMembership(collider);
  }
  // The body rebuilds its compound, mass and layers, and re-places its triggers.
  if (collider.BodySlot != NO_SLOT) _bodies.Rebuild(collider.BodySlot);
}

void ColliderStore::SetEnabled(ColliderId id, bool enabled) {
  ColliderRecord* collider = _core.Find(id);
  if (!collider || collider->Enabled == enabled || collider->MoverSlot != NO_SLOT) return;
  collider->Enabled = enabled;
  // A solid body collider has no object to put in or take out of the world, so its compound is
  // rebuilt instead.
  if (collider->IsSolidBodyPart()) {
    _bodies.Rebuild(collider->BodySlot);
  } else {
    _core.UpdateMembership(*collider);
  }
}

void ColliderStore::SetTrigger(ColliderId id, bool isTrigger) {
  ColliderRecord* collider = _core.Find(id);
  if (!collider || collider->IsTrigger == isTrigger || collider->MoverSlot != NO_SLOT) return;
  collider->IsTrigger = isTrigger;
  Apply(*collider, id.Index);
}

void ColliderStore::SetLayer(ColliderId id, int layer) {
  ColliderRecord* collider = _core.Find(id);
  if (!collider || collider->MoverSlot != NO_SLOT) return;
  // Corrected before the comparison, so asking for layer 40 on a collider already on layer 0
  // changes nothing.
  layer = CheckedLayer(layer);
  if (collider->Layer == layer) return;
  collider->Layer = layer;
  Apply(*collider, id.Index);
}

void ColliderStore::SetShape(ColliderId id, const ColliderShape& shape, const Vector3& scale) {
  ColliderRecord* collider = _core.Find(id);
  if (!collider || collider->MoverSlot != NO_SLOT) return;
  if (collider->BodySlot != NO_SLOT && IsMesh(shape)) {
    LogError(std::string("collider shape not changed: ") + MESH_ON_BODY);
    return;
  }
  // Built before the old shape is touched, so a failure leaves the collider as it was.
  BuiltShape built = BuildShape(shape, scale);
  if (!built.Shape) {
    LogError("collider shape not changed: " + built.Error);
    return;
  }
  // The old shape lives until the body's compound and the collider's object have let go of it.
  BulletPtr<btCollisionShape> oldShape = std::move(collider->BulletShape);
  std::unique_ptr<MeshStorage> oldMesh = std::move(collider->Mesh);
  collider->Shape = shape;
  collider->Scale = scale;
  collider->Resolved = built.Resolved;
  collider->BulletShape = std::move(built.Shape);
  collider->Mesh = std::move(built.Mesh);
  if (collider->Object) collider->Object->setCollisionShape(collider->BulletShape.get());
  // Reinsertion drops the pairs whose collision algorithms were made for the old shape.
  Apply(*collider, id.Index);
}

// The pose is in world space for a static collider and relative to the body otherwise. Moving a
// trigger only re-places objects, while moving a solid collider changes the compound and with it
// the mass properties.
void ColliderStore::SetPose(ColliderId id, const Vector3& position, const Quaternion& rotation) {
  ColliderRecord* collider = _core.Find(id);
  if (!collider || collider->MoverSlot != NO_SLOT) return;
  collider->Position = position;
  collider->Rotation = rotation;
  if (BodyRecord* body = _core.Bodies.At(collider->BodySlot)) {
    if (collider->IsTrigger) {
      _bodies.PlaceTriggers(*body);
    } else {
      _bodies.Rebuild(collider->BodySlot);
    }
    return;
  }
  if (!collider->Object) return;
  // Bodies resting on the collider where it was, and where it lands, must notice.
  if (collider->InWorld) _core.WakeBodiesAround(collider->Object.get());
  collider->Object->setWorldTransform(_core.ColliderTransform(*collider));
  if (collider->InWorld) {
    // The broadphase keeps the old box until it is updated, so a query made before the next step
    // would look for the collider in its old place.
    _core.Dynamics().updateSingleAabb(collider->Object.get());
    _core.WakeBodiesAround(collider->Object.get());
  }
}

// A null body id makes the collider static, and the pose is then read as world space; the id of a
// body that is gone changes nothing. The pose is stored as given, so the caller converts it, as
// DetachAll does.
void ColliderStore::SetBody(ColliderId id, BodyId bodyId, const Vector3& position, const Quaternion& rotation) {
  ColliderRecord* collider = _core.Find(id);
  if (!collider || collider->MoverSlot != NO_SLOT) return;
  BodyRecord* body = nullptr;
  if (!bodyId.IsNull()) {
    body = _core.Find(bodyId);
    if (!body) return;
    if (IsMesh(collider->Shape)) {
      LogError(std::string("collider not attached: ") + MESH_ON_BODY);
      return;
    }
  }
  const uint32_t oldSlot = collider->BodySlot;
  // Erasing first keeps the slot from being listed twice when the body stays the same.
  if (BodyRecord* oldBody = _core.Bodies.At(oldSlot)) std::erase(oldBody->Colliders, id.Index);
  if (collider->InWorld) {
    _core.Remove(collider->Object.get());
    collider->InWorld = false;
  }
  collider->BodySlot = body ? bodyId.Index : NO_SLOT;
  collider->Position = position;
  collider->Rotation = rotation;
  if (body) body->Colliders.push_back(id.Index);
  // The old body's compound must let go of the shape. If the body is unchanged, Apply does the
  // rebuild.
  if (oldSlot != NO_SLOT && oldSlot != collider->BodySlot) _bodies.Rebuild(oldSlot);
  Apply(*collider, id.Index);
}

// Works in the collider's own space and converts back. For a sphere of radius 1 at (10, 0, 0), the
// point (13, 0, 0) is (3, 0, 0) locally, its closest point is (1, 0, 0), and the result is (11, 0,
// 0). An unknown id gives the point back.
Vector3 ColliderStore::ClosestPoint(ColliderId id, const Vector3& point) const {
  const ColliderRecord* collider = _core.Find(id);
  if (!collider) return point;
  const btTransform transform = _core.ColliderTransform(*collider);
  const Vector3 local = ToEngine(transform.invXform(ToBullet(point)));
  return ToEngine(transform(ToBullet(internal::ClosestPoint(collider->Resolved, local))));
}

void ColliderStore::DetachAll(BodyId bodyId) {
  const BodyRecord* body = _core.Find(bodyId);
  if (!body) return;
  Vector3 bodyPosition;
  Quaternion bodyRotation;
  _core.BodyPose(*body, bodyPosition, bodyRotation);
  // A copy, because SetBody erases from the body's own list during the loop.
  const std::vector<uint32_t> slots = body->Colliders;
  for (uint32_t slot : slots) {
    const ColliderRecord* collider = _core.Colliders.At(slot);
    if (!collider) continue;
    // Keeps the collider where it is in the world. With the body at (5, 0, 0) turned 90 degrees
    // about y, a local (0, 0, 1) becomes (6, 0, 0).
    const Vector3 position = bodyPosition + bodyRotation * collider->Position;
    const Quaternion rotation = bodyRotation * collider->Rotation;
    SetBody(_core.ColliderIdOf(slot), {}, position, rotation);
  }
}

}  // namespace engine::internal
