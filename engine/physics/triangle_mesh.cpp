/*
 * Checks a mesh's indices, then its vertices, and returns the first problem found as text.
 */
#include "engine/physics/triangle_mesh.h"

#include <cmath>

namespace engine {

std::string TriangleMesh::Validate() const {
  if (Indices.empty()) return "the mesh has no triangles";
  if (Indices.size() % 3 != 0) {
    return "the mesh has " + std::to_string(Indices.size()) + " indices; a multiple of 3 is needed";
  }
  for (size_t i = 0; i < Indices.size(); ++i) {
    // With 4 vertices the indices 0 to 3 pass and 4 is reported.
    if (Indices[i] >= Vertices.size()) {
      return "index " + std::to_string(i) + " is " + std::to_string(Indices[i]) + " but the mesh has only " +
             std::to_string(Vertices.size()) + " vertices";
    }
  }
  // Vertices that no triangle uses are checked too, so a single stray NaN or infinity fails the
  // mesh.
  for (size_t i = 0; i < Vertices.size(); ++i) {
    const Vector3& v = Vertices[i];
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
      return "vertex " + std::to_string(i) + " is not a finite number";
    }
  }
  return {};
}

}  // namespace engine
