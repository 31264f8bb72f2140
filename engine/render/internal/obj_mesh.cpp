/*
 * Reads an OBJ text file line by line into an indexed triangle mesh. Position, texture and normal
 * lines fill lookup lists, and a face line copies from them, so a face can only refer to entries
 * above it. Lines with other tags are skipped, while a malformed line of a known tag ends the load
 * with its line number.
 */
#include <fstream>
#include <sstream>

#include "engine/math/math.h"
#include "engine/render/mesh_data.h"

namespace engine {
namespace {

// "v", "v/t", "v//n", "v/t/n" with 1-based or negative (relative) indices.
bool ParseCorner(const std::string& token, int counts[3], int out[3]) {
  out[0] = out[1] = out[2] = 0;
  std::stringstream ss(token);
  std::string part;
  for (int k = 0; k < 3 && std::getline(ss, part, '/'); ++k) {
    // The empty middle of "3//7" leaves its slot at 0, which means absent, since real indices
    // start at 1.
    if (part.empty()) continue;
    int i = 0;
    try {
      // Throws on text that does not start with a number and on overflow; both reject the corner.
      i = std::stoi(part);
    } catch (...) {
      return false;
    }
    // Negative indices count back from the newest entry: with 8 entries, -1 becomes 8 and -8
    // becomes 1, while -9 becomes 0 and is refused below.
    if (i < 0) i = counts[k] + i + 1;
    if (i < 1 || i > counts[k]) return false;
    out[k] = i;
  }
  // Only the position is required; texture and normal may stay 0.
  return out[0] != 0;
}

}  // namespace

std::shared_ptr<const MeshData> LoadObjMesh(const std::string& path, std::string& error) {
  std::ifstream file(path);
  if (!file) {
    error = path + ": cannot open the mesh file";
    return nullptr;
  }
  std::vector<Vector3> positions, normals;
  std::vector<Vector2> uvs;
  auto mesh = std::make_shared<MeshData>();
  mesh->name = path;
  std::string line;
  int lineNumber = 0;
  while (std::getline(file, line)) {
    ++lineNumber;
    std::istringstream in(line);
    std::string tag;
    in >> tag;
    if (tag == "v" || tag == "vn") {
      Vector3 v;
      if (!(in >> v.x >> v.y >> v.z)) {
        error = path + ":" + std::to_string(lineNumber) + ": expected three numbers";
        return nullptr;
      }
      (tag == "v" ? positions : normals).push_back(v);
    } else if (tag == "vt") {
      Vector2 t;
      if (!(in >> t.x >> t.y)) {
        error = path + ":" + std::to_string(lineNumber) + ": expected two numbers";
        return nullptr;
      }
      uvs.push_back(t);
    } else if (tag == "f") {
      std::vector<unsigned> face;
      std::string token;
      // Same order as the parts of a corner: position, texture, normal. Taken at this line,
      // because relative indices count from the entries read so far.
      int counts[3] = {static_cast<int>(positions.size()), static_cast<int>(uvs.size()), static_cast<int>(normals.size())};
      while (in >> token) {
        int idx[3];
        if (!ParseCorner(token, counts, idx)) {
          error = path + ":" + std::to_string(lineNumber) + ": bad face corner '" + token + "'";
          return nullptr;
        }
        // Each corner gets a new vertex, even when another face uses the same position, because
        // one index here selects position, uv and normal together.
        face.push_back(static_cast<unsigned>(mesh->positions.size()));
        mesh->positions.push_back(positions[static_cast<size_t>(idx[0] - 1)]);
        mesh->uvs.push_back(idx[1] ? uvs[static_cast<size_t>(idx[1] - 1)] : Vector2{0, 0});
        mesh->normals.push_back(idx[2] ? normals[static_cast<size_t>(idx[2] - 1)] : kVectorZero);
      }
      if (face.size() < 3) {
        error = path + ":" + std::to_string(lineNumber) + ": a face needs three corners";
        return nullptr;
      }
      // A fan around the first corner: five corners give 0 1 2, 0 2 3 and 0 3 4.
      for (size_t i = 1; i + 1 < face.size(); ++i) {
        mesh->indices.push_back(face[0]);
        mesh->indices.push_back(face[i]);
        mesh->indices.push_back(face[i + 1]);
      }
    }
  }
  // Faces without normals get the flat normal of their triangle.
  for (size_t i = 0; i + 2 < mesh->indices.size(); i += 3) {
    unsigned a = mesh->indices[i], b = mesh->indices[i + 1], c = mesh->indices[i + 2];
    if (!math::Equal(mesh->normals[a], kVectorZero)) continue;
    Vector3 n = math::Normalize(math::Cross(mesh->positions[b] - mesh->positions[a], mesh->positions[c] - mesh->positions[a]));
    mesh->normals[a] = mesh->normals[b] = mesh->normals[c] = n;
  }
  // A returned mesh therefore holds at least one triangle.
  if (mesh->indices.empty()) {
    error = path + ": the mesh has no faces";
    return nullptr;
  }
  return mesh;
}

}  // namespace engine
