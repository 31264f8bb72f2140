#pragma once
// The shapes a collider can have, in the collider's local space before its scale is applied. Sizes are
// metres. The scale (ColliderSettings::Scale) stretches them the way a scaled object stretches its
// collider: a box per axis, a sphere by the largest axis, a capsule's height by its axis and its radius
// by the larger of the other two.
#include <memory>
#include <variant>

#include "engine/math/types.h"
#include "engine/physics/triangle_mesh.h"

namespace engine {

struct BoxShape {
  Vector3 Size{1.0f, 1.0f, 1.0f};  // full edge lengths, each > 0 (a flat box gets a 1 mm floor)
  Vector3 Centre{0.0f, 0.0f, 0.0f};
};

struct SphereShape {
  float Radius = 0.5f;  // > 0
  Vector3 Centre{0.0f, 0.0f, 0.0f};
};

enum class CapsuleDirection { X = 0, Y = 1, Z = 2 };

struct CapsuleShape {
  float Radius = 0.5f;  // > 0
  float Height = 2.0f;  // end to end, including both caps; below 2 * Radius the capsule is a sphere
  CapsuleDirection Direction = CapsuleDirection::Y;
  Vector3 Centre{0.0f, 0.0f, 0.0f};
};

// A triangle mesh; static colliders only (a body cannot carry one).
struct MeshShape {
  std::shared_ptr<const TriangleMesh> Mesh;
};

using ColliderShape = std::variant<BoxShape, SphereShape, CapsuleShape, MeshShape>;

}  // namespace engine
