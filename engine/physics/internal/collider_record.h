#pragma once
// The world's state of one collider.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/types.h"
#include "engine/physics/collider_shape.h"
#include "engine/physics/internal/bullet_ptr.h"
#include "engine/physics/internal/object_info.h"
#include "engine/physics/internal/resolved_shape.h"
#include "engine/physics/layer_settings.h"

namespace engine::internal {

// The user pointer of every collider's Bullet shape. It lets the filter of a body's compound test
// layers child by child, since Bullet hands that filter shapes only.
struct ShapeTag {
  const LayerSettings* Layers = nullptr;
  int Layer = 0;
};

// Vertex and index arrays a Bullet mesh shape reads in place.
struct MeshStorage {
  std::vector<int> Indices;
  std::vector<float> Vertices;
  BulletPtr<btStridingMeshInterface> Interface;
};

struct ColliderRecord {
  ColliderShape Shape;
  Vector3 Scale{1.0f};
  uint32_t BodySlot = NO_SLOT;   // the body it is attached to
  uint32_t MoverSlot = NO_SLOT;  // set for a mover's own capsule
  Vector3 Position{0.0f};        // world pose when static, else relative to the body's object
  Quaternion Rotation{1.0f, 0.0f, 0.0f, 0.0f};
  bool IsTrigger = false;
  bool Enabled = true;
  int Layer = 0;
  uint64_t UserId = 0;
  uint64_t ObjectId = 0;

  ResolvedShape Resolved;
  ShapeTag Tag;
  ObjectInfo Info;  // of Object
  BulletPtr<btCollisionShape> BulletShape;
  std::unique_ptr<MeshStorage> Mesh;
  // The collider's own Bullet object: a static collider, or a trigger following its body. A body's
  // solid collider has none; its shape is a child of the body's compound.
  BulletPtr<btCollisionObject> Object;
  bool InWorld = false;

  bool IsSolidBodyPart() const { return BodySlot != NO_SLOT && !IsTrigger; }
};

}  // namespace engine::internal
