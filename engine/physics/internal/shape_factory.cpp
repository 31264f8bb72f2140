#include "engine/physics/internal/shape_factory.h"

#include <algorithm>

#include <btBulletCollisionCommon.h>

#include "engine/physics/internal/bullet_math.h"

namespace engine::internal {
namespace {

// Bullet keeps the margin inside a box's outline but rounds the box's edges by it in sweeps and
// contacts. A small margin keeps edges (steps, door frames) where they are drawn; box-box and
// box-sphere contacts do not use it.
constexpr float BOX_MARGIN = 0.005f;

BuiltShape BuildMesh(const MeshShape& mesh, const Vector3& scale) {
  BuiltShape built;
  built.Resolved = ResolveShape(mesh, scale);
  if (!mesh.Mesh) {
    built.Error = "the mesh collider has no mesh";
    return built;
  }
  const std::string problem = mesh.Mesh->Validate();
  if (!problem.empty()) {
    built.Error = "the mesh collider's mesh is unusable: " + problem;
    return built;
  }
  auto storage = std::make_unique<MeshStorage>();
  storage->Vertices.reserve(mesh.Mesh->Vertices.size() * 3);
  for (const Vector3& vertex : mesh.Mesh->Vertices) {
    const Vector3 scaled = vertex * scale;
    storage->Vertices.insert(storage->Vertices.end(), {scaled.x, scaled.y, scaled.z});
  }
  storage->Indices.assign(mesh.Mesh->Indices.begin(), mesh.Mesh->Indices.end());
  // A mirroring scale turns every triangle inside out; swapping two corners keeps the front faces.
  const int negatives = (scale.x < 0.0f) + (scale.y < 0.0f) + (scale.z < 0.0f);
  if (negatives % 2 == 1) {
    for (size_t i = 0; i + 2 < storage->Indices.size(); i += 3)
      std::swap(storage->Indices[i + 1], storage->Indices[i + 2]);
  }
  storage->Interface.reset(new btTriangleIndexVertexArray(
      static_cast<int>(storage->Indices.size() / 3), storage->Indices.data(), 3 * sizeof(int),
      static_cast<int>(mesh.Mesh->Vertices.size()), storage->Vertices.data(), 3 * sizeof(float)));
  built.Shape.reset(new btBvhTriangleMeshShape(storage->Interface.get(), true, true));
  built.Mesh = std::move(storage);
  return built;
}

}  // namespace

BuiltShape BuildShape(const ColliderShape& shape, const Vector3& scale) {
  if (const auto* mesh = std::get_if<MeshShape>(&shape)) return BuildMesh(*mesh, scale);
  BuiltShape built;
  built.Resolved = ResolveShape(shape, scale);
  const ResolvedShape& r = built.Resolved;
  switch (r.Type) {
    case ResolvedShape::Kind::Box: {
      auto* box = new btBoxShape(ToBullet(r.HalfExtents));
      const float smallest = std::min({r.HalfExtents.x, r.HalfExtents.y, r.HalfExtents.z});
      box->setMargin(std::min(BOX_MARGIN, smallest * 0.5f));
      built.Shape.reset(box);
      break;
    }
    case ResolvedShape::Kind::Sphere:
      built.Shape.reset(new btSphereShape(r.Radius));
      break;
    case ResolvedShape::Kind::Capsule:
      if (r.Axis == 0) {
        built.Shape.reset(new btCapsuleShapeX(r.Radius, 2.0f * r.HalfSegment));
      } else if (r.Axis == 2) {
        built.Shape.reset(new btCapsuleShapeZ(r.Radius, 2.0f * r.HalfSegment));
      } else {
        built.Shape.reset(new btCapsuleShape(r.Radius, 2.0f * r.HalfSegment));
      }
      break;
    case ResolvedShape::Kind::Mesh:
      break;
  }
  return built;
}

}  // namespace engine::internal
