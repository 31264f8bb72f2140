/*
 * Supplies one object's shape to the navigation bake. AppendTo takes the custom triangles if there
 * are any and a box otherwise, moves them to world space and hands them to the geometry; the
 * stored local mesh is only copied, so it can be appended again after the object moves.
 */
#include "engine/navigation/nav_mesh_source.h"

#include <utility>

#include "engine/core/component_registry.h"
#include "engine/core/scene_object.h"
#include "engine/navigation/nav_geometry.h"

namespace engine {

void NavMeshSource::Register(ComponentRegistry& registry) {
  registry.Add<NavMeshSource>("NavMeshSource")
      .Field("walkable", &NavMeshSource::Walkable)
      .Field("center", &NavMeshSource::Center)
      .Field("size", &NavMeshSource::Size);
}

void NavMeshSource::SetMesh(std::vector<Vector3> localVertices, std::vector<int> indices) {
  _meshVertices = std::move(localVertices);
  _meshIndices = std::move(indices);
}

void NavMeshSource::ClearMesh() {
  _meshVertices.clear();
  _meshIndices.clear();
}

void NavMeshSource::AppendTo(NavGeometry& geometry) const {
  NavGeometryMesh mesh;
  if (HasMesh()) {
    mesh.Vertices = _meshVertices;
    mesh.Indices = _meshIndices;
  } else {
    NavGeometry box;
    // Built without a pose, so the box passes through the same world transform below as a custom
    // mesh does.
    box.AddBox({}, Center, kQuaternionIdentity, Size, Walkable);
    mesh = box.Meshes().front();
  }
  mesh.Name = GetSceneObject().GetPath();
  mesh.Walkable = Walkable;
  const glm::mat4 toWorld = GetTransform().LocalToWorldMatrix();
  for (Vector3& v : mesh.Vertices) v = Vector3(toWorld * glm::vec4(v, 1.0f));
  // A mirroring scale turns every triangle inside out; turn them back so floors still face up.
  if (glm::determinant(glm::mat3(toWorld)) < 0.0f) {
    // Swapping two corners reverses the winding: (0, 1, 2) becomes (0, 2, 1).
    for (size_t i = 0; i + 2 < mesh.Indices.size(); i += 3) std::swap(mesh.Indices[i + 1], mesh.Indices[i + 2]);
  }
  geometry.AddMesh(std::move(mesh));
}

}  // namespace engine
