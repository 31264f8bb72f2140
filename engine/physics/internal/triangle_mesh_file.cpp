// Reading triangle meshes from Wavefront OBJ files (positions and faces only).
#include <fstream>
#include <sstream>
#include <string>

#include "engine/physics/triangle_mesh_asset.h"

namespace engine {
namespace {

// An OBJ face corner is "v", "v/vt", "v//vn" or "v/vt/vn"; negative numbers count from the end.
bool CornerIndex(const std::string& corner, size_t vertexCount, uint32_t& index) {
  long value = 0;
  try {
    // Without a slash, find returns npos and substr keeps the whole word. stol throws on an empty
    // or non-numeric start and on overflow, which the catch turns into a plain failure.
    value = std::stol(corner.substr(0, corner.find('/')));
  } catch (...) {
    return false;
  }
  // OBJ counts from 1. With 4 vertices, 1 resolves to 0 and -1 to 3, while 0 and -5 both resolve
  // to -1 and are rejected below.
  const long resolved = value < 0 ? static_cast<long>(vertexCount) + value : value - 1;
  if (resolved < 0 || resolved >= static_cast<long>(vertexCount)) return false;
  index = static_cast<uint32_t>(resolved);
  return true;
}

}  // namespace

// Reads the file in one pass and stops at the first error, naming its line. Lines that start with
// anything but "v" or "f" are skipped. Mesh is assigned only after validation, so a failed load
// never hands out a half-read mesh.
TriangleMeshResult LoadTriangleMeshObj(const std::string& file) {
  TriangleMeshResult result;
  std::ifstream stream(file);
  if (!stream) {
    result.Error = file + ": cannot be read";
    return result;
  }
  auto mesh = std::make_shared<TriangleMesh>();
  std::string line;
  for (int number = 1; std::getline(stream, line); ++number) {
    std::istringstream words(line);
    std::string kind;
    words >> kind;
    if (kind == "v") {
      Vector3 v;
      if (!(words >> v.x >> v.y >> v.z)) {
        result.Error = file + ":" + std::to_string(number) + ": a vertex needs three numbers";
        return result;
      }
      mesh->Vertices.push_back(v);
    } else if (kind == "f") {
      std::vector<uint32_t> corners;
      std::string corner;
      while (words >> corner) {
        uint32_t index = 0;
        // The count covers only the vertices read so far, so a face cannot refer forward and
        // negative indices count back from the face's own line.
        if (!CornerIndex(corner, mesh->Vertices.size(), index)) {
          result.Error = file + ":" + std::to_string(number) + ": face corner '" + corner +
                         "' names no vertex defined above it";
          return result;
        }
        corners.push_back(index);
      }
      if (corners.size() < 3) {
        result.Error = file + ":" + std::to_string(number) + ": a face needs at least three corners";
        return result;
      }
      // Splits a polygon into a fan around its first corner: corners a, b, c, d give a-b-c and
      // a-c-d. The winding is kept; the fan matches the outline for convex faces.
      for (size_t i = 1; i + 1 < corners.size(); ++i) {
        mesh->Indices.insert(mesh->Indices.end(), {corners[0], corners[i], corners[i + 1]});
      }
    }
  }
  const std::string problem = mesh->Validate();
  if (!problem.empty()) {
    result.Error = file + ": " + problem;
    return result;
  }
  result.Mesh = std::move(mesh);
  return result;
}

}  // namespace engine
