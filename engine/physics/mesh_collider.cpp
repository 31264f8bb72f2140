/*
 * Registers the mesh field, and lets code replace the mesh, which clears the file path and reports
 * the changed shape.
 */
#include "engine/physics/mesh_collider.h"

#include "engine/core/component_registry.h"

namespace engine {

void MeshCollider::Register(ComponentRegistry& registry) {
  registry.Add<MeshCollider>("MeshCollider").Base<Collider>().Field("mesh", &MeshCollider::_mesh);
}

void MeshCollider::SetMesh(std::shared_ptr<const TriangleMesh> mesh) {
  _mesh.Path.clear();
  _mesh.Mesh = std::move(mesh);
  OnShapeChanged();
}

}  // namespace engine
