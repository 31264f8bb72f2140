/*
 * Turns a collider shape and its scale into world-unit dimensions, then answers point queries on
 * the result. ResolveShape floors half extents and radii at MIN_SHAPE_SIZE, so the queries can
 * count on positive sizes. Contains and ClosestPoint expect a point relative to the shape's centre
 * and treat a capsule as a sphere around the nearest point of its axis segment.
 */
#include "engine/physics/internal/resolved_shape.h"

#include <algorithm>
#include <cmath>

namespace engine::internal {
namespace {

constexpr float PI = 3.14159265358979f;

Vector3 Abs(const Vector3& v) { return Vector3(std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)); }
float Floor(float value) { return std::max(MIN_SHAPE_SIZE, value); }

// The closest point of the capsule's axis segment to `point`.
Vector3 SegmentPoint(const ResolvedShape& shape, const Vector3& point) {
  Vector3 onAxis(0.0f);
  onAxis[shape.Axis] = std::clamp(point[shape.Axis], -shape.HalfSegment, shape.HalfSegment);
  return onAxis;
}

}  // namespace

ResolvedShape ResolveShape(const ColliderShape& shape, const Vector3& scale) {
  const Vector3 s = Abs(scale);
  ResolvedShape out;
  if (const auto* box = std::get_if<BoxShape>(&shape)) {
    out.Type = ResolvedShape::Kind::Box;
    const Vector3 half = Abs(box->Size) * s * 0.5f;
    out.HalfExtents = Vector3(Floor(half.x), Floor(half.y), Floor(half.z));
    // The centre takes the signed scale while the size takes its absolute value: with a scale of
    // -2 a centre at 1 moves to -2, but the box keeps a positive extent.
    out.Centre = box->Centre * scale;
    out.Volume = 8.0f * out.HalfExtents.x * out.HalfExtents.y * out.HalfExtents.z;
  } else if (const auto* sphere = std::get_if<SphereShape>(&shape)) {
    out.Type = ResolvedShape::Kind::Sphere;
    // A sphere cannot become an ellipsoid, so the largest axis scale wins: radius 0.5 under scale
    // (1, 3, 2) becomes 1.5.
    out.Radius = Floor(std::fabs(sphere->Radius) * std::max({s.x, s.y, s.z}));
    out.Centre = sphere->Centre * scale;
    out.Volume = 4.0f / 3.0f * PI * out.Radius * out.Radius * out.Radius;
  } else if (const auto* capsule = std::get_if<CapsuleShape>(&shape)) {
    out.Type = ResolvedShape::Kind::Capsule;
    out.Axis = static_cast<int>(capsule->Direction);
    const float axisScale = s[out.Axis];
    // The two axes across the capsule, wrapping round: for axis 1 these are 2 and 0.
    const float radialScale = std::max(s[(out.Axis + 1) % 3], s[(out.Axis + 2) % 3]);
    out.Radius = Floor(std::fabs(capsule->Radius) * radialScale);
    const float height = std::fabs(capsule->Height) * axisScale;
    // Height includes both caps: height 2 with radius 0.5 leaves a half segment of 0.5. A capsule
    // no taller than its diameter ends at 0, which is a sphere.
    out.HalfSegment = std::max(0.0f, height * 0.5f - out.Radius);
    out.Centre = capsule->Centre * scale;
    // A cylinder of length 2 * HalfSegment plus two half-sphere caps.
    out.Volume = PI * out.Radius * out.Radius * (2.0f * out.HalfSegment + 4.0f / 3.0f * out.Radius);
  } else {
    out.Type = ResolvedShape::Kind::Mesh;
  }
  return out;
}

bool Contains(const ResolvedShape& shape, const Vector3& point, float tolerance) {
  switch (shape.Type) {
    case ResolvedShape::Kind::Box: {
      const Vector3 a = Abs(point);
      return a.x < shape.HalfExtents.x - tolerance && a.y < shape.HalfExtents.y - tolerance &&
             a.z < shape.HalfExtents.z - tolerance;
    }
    case ResolvedShape::Kind::Sphere:
      return glm::length(point) < shape.Radius - tolerance;
    case ResolvedShape::Kind::Capsule:
      return glm::length(point - SegmentPoint(shape, point)) < shape.Radius - tolerance;
    case ResolvedShape::Kind::Mesh:
      return false;
  }
  return false;
}

Vector3 ClosestPoint(const ResolvedShape& shape, const Vector3& point) {
  switch (shape.Type) {
    case ResolvedShape::Kind::Box:
      return glm::clamp(point, -shape.HalfExtents, shape.HalfExtents);
    case ResolvedShape::Kind::Sphere: {
      const float distance = glm::length(point);
      // The division only runs when distance exceeds the radius, which is positive, so a point at
      // the centre never divides by zero.
      return distance <= shape.Radius ? point : point * (shape.Radius / distance);
    }
    case ResolvedShape::Kind::Capsule: {
      const Vector3 axisPoint = SegmentPoint(shape, point);
      const Vector3 offset = point - axisPoint;
      const float distance = glm::length(offset);
      return distance <= shape.Radius ? point : axisPoint + offset * (shape.Radius / distance);
    }
    case ResolvedShape::Kind::Mesh:
      return point;
  }
  return point;
}

}  // namespace engine::internal
