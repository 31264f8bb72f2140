#pragma once
// Who a collider belongs to, as carried by query results and contact events. The owner values are the
// opaque ones given at creation; they stay readable after the collider or body is gone.
#include <cstdint>

#include "engine/physics/physics_ids.h"

namespace engine {

struct ColliderInfo {
  ColliderId Collider;
  BodyId Body;    // null for a static collider and for a mover
  MoverId Mover;  // set when the collider is a character mover's capsule
  uint64_t ColliderUserId = 0;
  uint64_t ColliderObjectId = 0;
  uint64_t BodyUserId = 0;
  uint64_t BodyObjectId = 0;
  bool IsTrigger = false;

  // The object a hit on this collider counts for: the body's object when the collider belongs to a
  // body, else the collider's own object.
  uint64_t ObjectId() const { return Body.IsNull() ? ColliderObjectId : BodyObjectId; }
};

}  // namespace engine
