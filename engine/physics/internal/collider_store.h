#pragma once
// ColliderStore: creating and changing colliders. A static collider is its own Bullet object; a body's
// solid collider is a child of the body's compound; a body's trigger is its own object that follows
// the body.
#include "engine/math/types.h"
#include "engine/physics/collider_info.h"
#include "engine/physics/collider_settings.h"
#include "engine/physics/internal/body_store.h"
#include "engine/physics/internal/world_core.h"
#include "engine/physics/physics_ids.h"

namespace engine::internal {

class ColliderStore {
 public:
  ColliderStore(WorldCore& core, BodyStore& bodies) : _core(core), _bodies(bodies) {}

  ColliderId Create(const ColliderSettings& settings);
  void Destroy(ColliderId id);

  void SetEnabled(ColliderId id, bool enabled);
  void SetTrigger(ColliderId id, bool isTrigger);
  void SetLayer(ColliderId id, int layer);
  void SetShape(ColliderId id, const ColliderShape& shape, const Vector3& scale);
  void SetPose(ColliderId id, const Vector3& position, const Quaternion& rotation);
  void SetBody(ColliderId id, BodyId body, const Vector3& position, const Quaternion& rotation);
  Vector3 ClosestPoint(ColliderId id, const Vector3& point) const;

  // Makes every collider of a body static at its current world pose.
  void DetachAll(BodyId body);

 private:
  // Gives the collider its own Bullet object, or takes it away, as its body and trigger flag need.
  void UpdateObject(ColliderRecord& collider);
  // Where a collider's change lands: its body's compound, or its own object.
  void Apply(ColliderRecord& collider, uint32_t slot);

  WorldCore& _core;
  BodyStore& _bodies;
};

}  // namespace engine::internal
