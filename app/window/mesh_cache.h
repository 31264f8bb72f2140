#pragma once
// MeshCache: each MeshData drawn so far as a vertex array on the GPU, uploaded on first use.
// A mesh no one else holds any more (its renderers and the asset cache let go) is released at
// the next Prune, so swapping meshes at run time does not grow GPU memory without bound.
#include <map>
#include <memory>

#include "engine/math/types.h"
#include "engine/render/mesh_data.h"

namespace app::window {

struct GpuMesh {
  unsigned VertexArray = 0;
  unsigned VertexBuffer = 0;
  unsigned IndexBuffer = 0;
  int IndexCount = 0;
  // Bounding sphere in the mesh's own space, for choosing the lights that reach it.
  engine::Vector3 Center{0.0f};
  float Radius = 0.0f;
};

class MeshCache {
 public:
  MeshCache() = default;
  ~MeshCache();
  MeshCache(const MeshCache&) = delete;
  MeshCache& operator=(const MeshCache&) = delete;

  // nullptr for a null or empty mesh.
  const GpuMesh* Get(const std::shared_ptr<const engine::MeshData>& mesh);
  // Releases the meshes only this cache still holds.
  void Prune();
  size_t Size() const { return _meshes.size(); }

 private:
  struct Entry {
    std::shared_ptr<const engine::MeshData> Mesh;
    GpuMesh Gpu;
  };
  static GpuMesh Upload(const engine::MeshData& mesh);
  static void Release(GpuMesh& gpu);

  std::map<const engine::MeshData*, Entry> _meshes;
};

}  // namespace app::window
