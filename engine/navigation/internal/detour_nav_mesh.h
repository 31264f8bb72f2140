#pragma once
// DetourNavMesh: one Detour navigation mesh with its query object and filter, offered in engine
// types so that only the .cpp files of this folder see Detour. Not thread-safe: the query keeps
// its search nodes between calls.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/math/types.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace engine::internal {

// A Detour polygon reference (32-bit in the Debian build of Detour).
using PolyRef = std::uint32_t;

struct MeshLocation {
  PolyRef Poly = 0;
  Vector3 Point{0.0f};
};

struct PolyPath {
  std::vector<PolyRef> Polys;  // start polygon first; empty when no search could run
  bool Partial = false;        // the search ended short of the end polygon
};

class DetourNavMesh {
 public:
  // A* search nodes per query; bounds the work of one path search.
  static constexpr int MAX_NODES = 4096;
  // Longest polygon corridor a search returns; a longer route comes back partial.
  static constexpr int MAX_PATH_POLYS = 512;

  // Checks that the tile blob is whole (header counts match its size) and builds the mesh from a
  // copy of it: Detour writes its links into the buffer it is given. nullptr and a message on failure.
  static std::unique_ptr<DetourNavMesh> Create(std::span<const std::uint8_t> tileData, std::string& error);
  ~DetourNavMesh();
  DetourNavMesh(const DetourNavMesh&) = delete;
  DetourNavMesh& operator=(const DetourNavMesh&) = delete;

  int PolygonCount() const;
  // The closest mesh point inside the box point ± halfExtents; empty when none is found.
  std::optional<MeshLocation> FindNearest(const Vector3& point, const Vector3& halfExtents) const;
  // The polygon corridor from start to end; when the end is unreachable, to the reachable
  // polygon nearest it.
  PolyPath FindPolyPath(const MeshLocation& start, const MeshLocation& end) const;

  struct SearchResult {
    int Count = 0;               // polygons written; 0 when the search could not run
    bool EndNotReached = false;  // the search ended at the node nearest the end instead
    bool OutOfNodes = false;     // MAX_NODES ran out, so not every reachable polygon was visited
  };
  // One plain Detour A* search (dtNavMeshQuery::findPath) writing the corridor into `out`.
  SearchResult RunFindPath(const MeshLocation& start, const MeshLocation& end, std::span<PolyRef> out) const;
  // The string-pulled corners through `polys` from start to end, both included; end is clamped
  // onto the last polygon. At most maxCorners points.
  std::vector<Vector3> StraightPath(const Vector3& start, const Vector3& end, std::span<const PolyRef> polys,
                                    int maxCorners) const;
  Vector3 ClosestPointOnPoly(PolyRef poly, const Vector3& point) const;

  dtNavMeshQuery* Query() const { return _query; }
  const dtQueryFilter* Filter() const { return _filter.get(); }

 private:
  DetourNavMesh();
  // The polygon of the last search's node pool whose closest point is nearest `point`; 0 if none.
  PolyRef NearestVisitedPoly(const Vector3& point) const;

  std::vector<std::uint8_t> _workingData;  // owned here, linked in place by Detour
  dtNavMesh* _mesh = nullptr;
  dtNavMeshQuery* _query = nullptr;
  std::unique_ptr<dtQueryFilter> _filter;
};

}  // namespace engine::internal
