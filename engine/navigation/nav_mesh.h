#pragma once
// NavMesh: a baked navigation mesh and the queries on it — nearest point and paths. Made by
// NavMeshBuilder (or loaded from bytes it wrote); an empty mesh answers every query with "none".
// Queries are not thread-safe: use one mesh from one thread.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/math/types.h"
#include "engine/navigation/nav_path.h"

namespace engine {

namespace internal {
class DetourNavMesh;
}

struct NavMeshLoadResult;

class NavMesh {
 public:
  // Half-extents of the box searched around a point for the nearest mesh point, metres. A point
  // farther than this from the mesh (along any axis) counts as off the mesh.
  static constexpr Vector3 DEFAULT_SEARCH_EXTENTS{2.0f, 2.0f, 2.0f};

  NavMesh();
  ~NavMesh();
  NavMesh(NavMesh&&) noexcept;
  NavMesh& operator=(NavMesh&&) noexcept;

  bool IsEmpty() const { return _detour == nullptr; }
  int PolygonCount() const;
  // Fingerprint of the geometry and settings the mesh was baked from (see NavMeshBuilder).
  std::uint64_t SourceHash() const { return _sourceHash; }

  // The closest point of the mesh within point ± halfExtents; empty when there is none.
  std::optional<Vector3> FindNearestPoint(const Vector3& point,
                                          const Vector3& halfExtents = DEFAULT_SEARCH_EXTENTS) const;
  // Shortest path from start to end, both first snapped onto the mesh within halfExtents.
  // Complete: the last corner is the snapped end. Partial: the end is unreachable and the path
  // ends at the reachable point closest to it. Invalid (no corners): start or end is off the mesh.
  NavPath CalculatePath(const Vector3& start, const Vector3& end,
                        const Vector3& halfExtents = DEFAULT_SEARCH_EXTENTS) const;

  // Versioned binary: magic, format version, source hash, checksum and the Detour tile.
  std::vector<std::uint8_t> Serialize() const;
  // Reads what Serialize wrote. A truncated, altered or foreign buffer gives an error, never a
  // crash; the mesh of a failed load is empty.
  static NavMeshLoadResult Deserialize(std::span<const std::uint8_t> bytes);

 private:
  friend class NavMeshBuilder;
  friend class NavAgent;

  // A mesh over Detour tile data; empty data gives an empty mesh. On failure the mesh is empty
  // and `error` says why.
  static NavMesh FromTileData(std::vector<std::uint8_t> tileData, std::uint64_t sourceHash, std::string& error);
  const internal::DetourNavMesh* Detour() const { return _detour.get(); }

  std::vector<std::uint8_t> _tileData;  // as baked, before Detour links it
  std::unique_ptr<internal::DetourNavMesh> _detour;
  std::uint64_t _sourceHash = 0;
};

struct NavMeshLoadResult {
  NavMesh Mesh;
  // Empty on success, else why the bytes were refused.
  std::string Error;
  bool Ok() const { return Error.empty(); }
};

}  // namespace engine
