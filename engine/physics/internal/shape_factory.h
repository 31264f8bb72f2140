#pragma once
// Builds the Bullet shape of a collider from its engine shape and scale.
#include <memory>
#include <string>

#include "engine/math/types.h"
#include "engine/physics/collider_shape.h"
#include "engine/physics/internal/bullet_ptr.h"
#include "engine/physics/internal/collider_record.h"
#include "engine/physics/internal/resolved_shape.h"

namespace engine::internal {

struct BuiltShape {
  BulletPtr<btCollisionShape> Shape;  // null when the shape could not be built
  std::unique_ptr<MeshStorage> Mesh;
  ResolvedShape Resolved;
  std::string Error;  // why Shape is null
};

BuiltShape BuildShape(const ColliderShape& shape, const Vector3& scale);

}  // namespace engine::internal
