/*
 * Uploads each mesh to the GPU the first time it is asked for and hands out the same buffers
 * afterwards. Get looks the mesh up by address and calls Upload on a miss; Prune frees the meshes
 * that nobody else holds any more. Entries keep a reference to their mesh, so an address used as
 * key cannot be reused by another mesh while its entry exists.
 */
#include "app/window/mesh_cache.h"

#include <algorithm>
#include <vector>

#include "app/window/gl_functions.h"

namespace app::window {

MeshCache::~MeshCache() {
  if (!Gl().IsLoaded()) return;
  for (auto& [key, entry] : _meshes) Release(entry.Gpu);
}

// The contents are not compared, so data changed in place after the first call is not uploaded
// again. Prune can erase the entry, so do not keep the pointer across it.
const GpuMesh* MeshCache::Get(const std::shared_ptr<const engine::MeshData>& mesh) {
  if (!mesh || mesh->indices.empty() || mesh->positions.empty()) return nullptr;
  auto it = _meshes.find(mesh.get());
  if (it == _meshes.end()) it = _meshes.emplace(mesh.get(), Entry{mesh, Upload(*mesh)}).first;
  return &it->second.Gpu;
}

void MeshCache::Prune() {
  for (auto it = _meshes.begin(); it != _meshes.end();) {
    // A count of one means the cache holds the last reference.
    if (it->second.Mesh.use_count() == 1) {
      Release(it->second.Gpu);
      it = _meshes.erase(it);
    } else {
      ++it;
    }
  }
}

GpuMesh MeshCache::Upload(const engine::MeshData& mesh) {
  GlFunctions& gl = Gl();
  // Interleaved position (3), normal (3), texture coordinate (2). Meshes without normals or
  // coordinates get zeros, which light as unlit and sample the texture's corner.
  const size_t count = mesh.positions.size();
  std::vector<float> vertices;
  vertices.reserve(count * 8);
  // Seeding from the first position needs a non-empty mesh, which Get has checked.
  engine::Vector3 low = mesh.positions[0], high = mesh.positions[0];
  for (size_t i = 0; i < count; ++i) {
    const engine::Vector3& p = mesh.positions[i];
    engine::Vector3 n = i < mesh.normals.size() ? mesh.normals[i] : engine::Vector3(0.0f);
    engine::Vector2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : engine::Vector2(0.0f);
    vertices.insert(vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
    low = glm::min(low, p);
    high = glm::max(high, p);
  }
  // Indices past the vertex list would read outside the buffer on the GPU; such triangles are dropped.
  std::vector<unsigned> indices;
  indices.reserve(mesh.indices.size());
  // An incomplete last triangle is ignored: 7 indices give triangles at 0 and 3, and the seventh
  // is left out.
  for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    if (mesh.indices[t] < count && mesh.indices[t + 1] < count && mesh.indices[t + 2] < count) {
      indices.insert(indices.end(), {mesh.indices[t], mesh.indices[t + 1], mesh.indices[t + 2]});
    }
  }

  GpuMesh gpu;
  gl.GenVertexArrays(1, &gpu.VertexArray);
  gl.BindVertexArray(gpu.VertexArray);
  gl.GenBuffers(1, &gpu.VertexBuffer);
  gl.BindBuffer(GL_ARRAY_BUFFER, gpu.VertexBuffer);
  gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(), GL_STATIC_DRAW);
  gl.GenBuffers(1, &gpu.IndexBuffer);
  // The bound vertex array records this index buffer, so drawing needs only the vertex array
  // bound.
  gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.IndexBuffer);
  gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(unsigned)), indices.data(),
                GL_STATIC_DRAW);
  // A vertex is 32 bytes: position at 0, normal at 12, texture coordinate at 24.
  const GLsizei stride = 8 * sizeof(float);
  gl.EnableVertexAttribArray(0);
  gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(0));
  gl.EnableVertexAttribArray(1);
  gl.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
  gl.EnableVertexAttribArray(2);
  gl.VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(6 * sizeof(float)));
  // Unbound so that later index buffer binds do not alter this mesh's vertex array.
  gl.BindVertexArray(0);
  gpu.IndexCount = static_cast<int>(indices.size());
  gpu.Center = (low + high) * 0.5f;
  // Half the diagonal of the bounding box, so the sphere holds every vertex: a box from (0, 0, 0)
  // to (2, 3, 6) gives centre (1, 1.5, 3) and radius 3.5.
  gpu.Radius = glm::length(high - low) * 0.5f;
  return gpu;
}

void MeshCache::Release(GpuMesh& gpu) {
  GlFunctions& gl = Gl();
  gl.DeleteBuffers(1, &gpu.VertexBuffer);
  gl.DeleteBuffers(1, &gpu.IndexBuffer);
  gl.DeleteVertexArrays(1, &gpu.VertexArray);
  // Zeroed names are ignored by the GL delete calls, so releasing twice does nothing.
  gpu = {};
}

}  // namespace app::window
