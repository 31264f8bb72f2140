#pragma once
// NavGeometry: the triangle soup a navigation mesh is baked from. Each mesh is world-space
// triangles flagged walkable (floors, ramps, stairs: their upward faces become walkable where
// not too steep) or obstacle (walls, furniture: they only block).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/types.h"

namespace engine {

struct NavGeometryMesh {
  // Names the source in error messages (an object path); does not affect the bake.
  std::string Name;
  // World space, metres.
  std::vector<Vector3> Vertices;
  // Three indices into Vertices per triangle. A triangle faces up when
  // Cross(b - a, c - a) points up: clockwise seen from above, the engine's front-face winding.
  std::vector<int> Indices;
  bool Walkable = true;
};

class NavGeometry {
 public:
  void AddMesh(NavGeometryMesh mesh) { _meshes.push_back(std::move(mesh)); }
  void AddMesh(std::string name, std::vector<Vector3> vertices, std::vector<int> indices, bool walkable);
  // A box of full size `size` (metres, each >= 0) centred at `center`, turned by `rotation`,
  // with outward-facing triangles: as walkable its top face is floor.
  void AddBox(std::string name, const Vector3& center, const Quaternion& rotation, const Vector3& size,
              bool walkable);
  // The same box, axis-aligned, given by its corners.
  void AddBoxMinMax(std::string name, const Vector3& min, const Vector3& max, bool walkable);

  const std::vector<NavGeometryMesh>& Meshes() const { return _meshes; }
  bool IsEmpty() const { return _meshes.empty(); }
  int TriangleCount() const;

  // Fingerprint of everything the bake reads: vertices, indices, walkable flags, mesh order.
  // Names are left out, so renaming an object keeps a cached mesh valid.
  std::uint64_t Hash() const;
  // Empty when every mesh is usable, else a message naming the mesh and the fault: an index
  // count that is not a multiple of 3, an index out of range, a coordinate that is not finite.
  std::string Validate() const;

 private:
  std::vector<NavGeometryMesh> _meshes;
};

}  // namespace engine
