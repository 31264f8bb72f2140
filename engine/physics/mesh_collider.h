#pragma once
// MeshCollider: a static triangle mesh (never moved by a rigid body: on an object under a Rigidbody it
// is refused and reported). The mesh comes from an OBJ file named by the "mesh" field, or from code.
#include <memory>

#include "engine/physics/collider.h"
#include "engine/physics/triangle_mesh_asset.h"

namespace engine {

class MeshCollider : public Collider {
 public:
  static void Register(ComponentRegistry& registry);

  const std::shared_ptr<const TriangleMesh>& GetMesh() const { return _mesh.Mesh; }
  void SetMesh(std::shared_ptr<const TriangleMesh> mesh);

 protected:
  ColliderShape MakeShape() const override { return MeshShape{_mesh.Mesh}; }

 private:
  TriangleMeshAsset _mesh;
};

}  // namespace engine
