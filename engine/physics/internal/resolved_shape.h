#pragma once
// A collider shape with its scale applied, in world units, and the exact geometry the world needs
// beside Bullet: which points are inside (rays that start inside), closest points (explosions) and
// volume (centre of mass). Coordinates are in the shape's own frame: its centre at the origin.
#include "engine/math/types.h"
#include "engine/physics/collider_shape.h"

namespace engine::internal {

struct ResolvedShape {
  enum class Kind { Box, Sphere, Capsule, Mesh };

  Kind Type = Kind::Box;
  Vector3 HalfExtents{0.0f, 0.0f, 0.0f};  // box
  float Radius = 0.0f;                    // sphere and capsule
  float HalfSegment = 0.0f;               // capsule: half the distance between its cap centres
  int Axis = 1;                           // capsule: 0 x, 1 y, 2 z
  Vector3 Centre{0.0f, 0.0f, 0.0f};       // scaled centre in the collider's frame
  float Volume = 0.0f;                    // m³; 0 for meshes
};

// Smallest box half extent and radius: a collider is never thinner than this.
inline constexpr float MIN_SHAPE_SIZE = 0.0005f;

ResolvedShape ResolveShape(const ColliderShape& shape, const Vector3& scale);
// Strictly inside, deeper than `tolerance` (metres); meshes have no inside.
bool Contains(const ResolvedShape& shape, const Vector3& point, float tolerance);
// The point itself when inside, else the closest surface point; meshes answer the point.
Vector3 ClosestPoint(const ResolvedShape& shape, const Vector3& point);

}  // namespace engine::internal
