/*
 * Collects world-space triangle meshes, converts boxes to the same form, and computes a hash and a
 * validity check over the whole collection. Boxes given by two corners go through AddBox, which
 * winds its triangles outward. The adding methods take their input unchecked, so bad indices or
 * coordinates only come to light when Validate is called; Hash does not call it.
 */
#include "engine/navigation/nav_geometry.h"

#include <array>
#include <cmath>
#include <sstream>

#include "engine/navigation/internal/fnv1a.h"

namespace engine {

void NavGeometry::AddMesh(std::string name, std::vector<Vector3> vertices, std::vector<int> indices,
                          bool walkable) {
  _meshes.push_back(NavGeometryMesh{std::move(name), std::move(vertices), std::move(indices), walkable});
}

void NavGeometry::AddBox(std::string name, const Vector3& center, const Quaternion& rotation, const Vector3& size,
                         bool walkable) {
  const Vector3 half = size * 0.5f;
  NavGeometryMesh mesh;
  mesh.Name = std::move(name);
  mesh.Walkable = walkable;
  // Corner i has bit 0 set for +X, bit 1 for +Y, bit 2 for +Z.
  for (int i = 0; i < 8; ++i) {
    // Corner 5, binary 101, thus lies at +X, -Y, +Z. The face table below depends on this
    // numbering.
    const Vector3 local{(i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z};
    mesh.Vertices.push_back(center + rotation * local);
  }
  // Each face as a quad of corner indices, with its outward direction in box space.
  struct Face {
    std::array<int, 4> corners;
    Vector3 outward;
  };
  // The order only has to go round the quad, so that its first three corners and corners 0, 2, 3
  // split it into two triangles. The winding is settled per triangle below.
  const std::array<Face, 6> faces = {{
      {{0, 2, 6, 4}, {-1, 0, 0}},
      {{1, 5, 7, 3}, {1, 0, 0}},
      {{0, 4, 5, 1}, {0, -1, 0}},
      {{2, 3, 7, 6}, {0, 1, 0}},
      {{0, 1, 3, 2}, {0, 0, -1}},
      {{4, 6, 7, 5}, {0, 0, 1}},
  }};
  for (const Face& face : faces) {
    // With a negative size the "+X" corners lie on the -X side, so the face points the other way.
    const Vector3 mirror{half.x < 0.0f ? -1.0f : 1.0f, half.y < 0.0f ? -1.0f : 1.0f, half.z < 0.0f ? -1.0f : 1.0f};
    // Turned by the same rotation as the vertices, so the dot product below compares two
    // world-space directions.
    const Vector3 outward = rotation * (face.outward * mirror);
    for (const std::array<int, 3>& tri : {std::array<int, 3>{face.corners[0], face.corners[1], face.corners[2]},
                                          std::array<int, 3>{face.corners[0], face.corners[2], face.corners[3]}}) {
      const Vector3& a = mesh.Vertices[tri[0]];
      const Vector3& b = mesh.Vertices[tri[1]];
      const Vector3& c = mesh.Vertices[tri[2]];
      // Orient each triangle so its normal points out of the box; the top then faces up and
      // counts as floor.
      const bool facesOut = glm::dot(glm::cross(b - a, c - a), outward) >= 0.0f;
      mesh.Indices.push_back(tri[0]);
      // Swapping the last two indices reverses the normal. On the top face of an unrotated 2 m
      // cube, corners 2, 3, 7 give the cross product (0, -4, 0) against outward (0, 1, 0), so they
      // are stored as 2, 7, 3.
      mesh.Indices.push_back(facesOut ? tri[1] : tri[2]);
      mesh.Indices.push_back(facesOut ? tri[2] : tri[1]);
    }
  }
  _meshes.push_back(std::move(mesh));
}

void NavGeometry::AddBoxMinMax(std::string name, const Vector3& min, const Vector3& max, bool walkable) {
  // The absolute value lets the corners come in either order on each axis: x from 4 to 0 still
  // gives centre 2 and size 4.
  AddBox(std::move(name), (min + max) * 0.5f, kQuaternionIdentity, glm::abs(max - min), walkable);
}

int NavGeometry::TriangleCount() const {
  size_t count = 0;
  // Divides per mesh, so leftover indices never combine across meshes: 5 and 4 indices count as 1
  // + 1 triangles, not 3.
  for (const NavGeometryMesh& mesh : _meshes) count += mesh.Indices.size() / 3;
  return static_cast<int>(count);
}

std::uint64_t NavGeometry::Hash() const {
  internal::Fnv1a hash;
  hash.AddU32(static_cast<std::uint32_t>(_meshes.size()));
  for (const NavGeometryMesh& mesh : _meshes) {
    hash.AddBool(mesh.Walkable);
    // Each list's length goes in before its elements, so moving a value from one list or mesh to
    // the next changes what is hashed.
    hash.AddU32(static_cast<std::uint32_t>(mesh.Vertices.size()));
    for (const Vector3& v : mesh.Vertices) {
      hash.AddFloat(v.x);
      hash.AddFloat(v.y);
      hash.AddFloat(v.z);
    }
    hash.AddU32(static_cast<std::uint32_t>(mesh.Indices.size()));
    for (int index : mesh.Indices) hash.AddI32(index);
  }
  return hash.Value();
}

// Stops at the first fault. A mesh with neither vertices nor indices passes.
std::string NavGeometry::Validate() const {
  for (size_t m = 0; m < _meshes.size(); ++m) {
    const NavGeometryMesh& mesh = _meshes[m];
    std::ostringstream where;
    where << "navigation geometry: mesh " << m << " '" << mesh.Name << "': ";
    if (mesh.Indices.size() % 3 != 0) {
      return where.str() + "index count " + std::to_string(mesh.Indices.size()) +
             " is not a multiple of 3; give three indices per triangle";
    }
    for (size_t i = 0; i < mesh.Indices.size(); ++i) {
      const int index = mesh.Indices[i];
      // The sign is tested before the cast, which would turn -1 into a huge unsigned value.
      if (index < 0 || static_cast<size_t>(index) >= mesh.Vertices.size()) {
        // The size is made signed before 1 is subtracted, so a mesh without vertices reports 0..-1
        // instead of a wrapped number.
        return where.str() + "index " + std::to_string(i) + " = " + std::to_string(index) + " is outside 0.." +
               std::to_string(static_cast<long long>(mesh.Vertices.size()) - 1);
      }
    }
    for (size_t v = 0; v < mesh.Vertices.size(); ++v) {
      const Vector3& p = mesh.Vertices[v];
      if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
        return where.str() + "vertex " + std::to_string(v) + " has a coordinate that is not finite";
      }
    }
  }
  return {};
}

}  // namespace engine
