#pragma once
// Everything a collider is created with.
#include <cstdint>

#include "engine/math/types.h"
#include "engine/physics/collider_shape.h"
#include "engine/physics/physics_ids.h"

namespace engine {

struct ColliderSettings {
  ColliderShape Shape = BoxShape{};
  Vector3 Scale{1.0f, 1.0f, 1.0f};  // the lossy scale of the collider's object; signs are ignored
  // The body it moves with; null for a static collider. A body cannot carry a mesh.
  BodyId Body;
  // With a body: pose of the collider's object relative to the body's object. Without: world pose.
  Vector3 Position{0.0f, 0.0f, 0.0f};
  Quaternion Rotation{1.0f, 0.0f, 0.0f, 0.0f};
  bool IsTrigger = false;  // reports overlaps, never pushes, skipped by queries unless asked
  bool Enabled = true;
  int Layer = 0;  // 0..31
  uint64_t UserId = 0;    // opaque: the collider component...
  uint64_t ObjectId = 0;  // ...and the collider's own object
};

}  // namespace engine
