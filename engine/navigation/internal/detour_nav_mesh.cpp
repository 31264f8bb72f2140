/*
 * Checks a baked tile blob, builds a Detour mesh and query over a private copy of it, and then
 * answers nearest-point, corridor and corner queries. A caller first turns its points into mesh
 * locations, searches a polygon corridor between them, and pulls that corridor into corner points.
 * Each path search leaves its visited nodes in the query's pool, and the fallback for an
 * unreachable end reads them before the next search replaces them.
 */
#include "engine/navigation/internal/detour_nav_mesh.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourNode.h>

#include <cstring>
#include <type_traits>

namespace engine::internal {

// PolyRef arrays are handed to Detour as dtPolyRef arrays without conversion, so the two must be
// the same type.
static_assert(std::is_same_v<PolyRef, dtPolyRef>, "Detour must be built with 32-bit polygon references");

namespace {

// Detour trusts the counts in a tile header and indexes the blob with them, so a blob whose size
// does not match its own header would be read out of bounds. Same layout as Detour's addTile.
bool TileSizeMatchesHeader(std::span<const std::uint8_t> data, std::string& error) {
  if (data.size() < sizeof(dtMeshHeader)) {
    error = "tile data is shorter than its header";
    return false;
  }
  dtMeshHeader header;
  // Copied out because a byte span need not be aligned for dtMeshHeader.
  std::memcpy(&header, data.data(), sizeof(header));
  if (header.magic != DT_NAVMESH_MAGIC || header.version != DT_NAVMESH_VERSION) {
    error = "tile data has the wrong magic number or version";
    return false;
  }
  const int counts[] = {header.polyCount,       header.vertCount,      header.maxLinkCount, header.detailMeshCount,
                        header.detailVertCount, header.detailTriCount, header.bvNodeCount,  header.offMeshConCount};
  // The signed counts are about to be multiplied by unsigned sizeof values, where a negative one
  // would wrap to a huge size.
  for (int count : counts) {
    if (count < 0 || count > (1 << 24)) {
      error = "tile data has an impossible element count";
      return false;
    }
  }
  // Detour pads every section to a multiple of four bytes, so the sum does the same. Three
  // vertices take 3 * 12 = 36 bytes, five detail triangles 5 * 4 = 20.
  const size_t expected = dtAlign4(sizeof(dtMeshHeader)) + dtAlign4(sizeof(float) * 3 * header.vertCount) +
                          dtAlign4(sizeof(dtPoly) * header.polyCount) + dtAlign4(sizeof(dtLink) * header.maxLinkCount) +
                          dtAlign4(sizeof(dtPolyDetail) * header.detailMeshCount) +
                          dtAlign4(sizeof(float) * 3 * header.detailVertCount) + dtAlign4(4 * header.detailTriCount) +
                          dtAlign4(sizeof(dtBVNode) * header.bvNodeCount) +
                          dtAlign4(sizeof(dtOffMeshConnection) * header.offMeshConCount);
  if (expected != data.size()) {
    error = "tile data size does not match its header";
    return false;
  }
  // A header whose counts are all zero can still match its size, so an empty mesh needs its own
  // test.
  if (header.polyCount == 0) {
    error = "tile data has no polygons";
    return false;
  }
  return true;
}

}  // namespace

DetourNavMesh::DetourNavMesh() : _filter(std::make_unique<dtQueryFilter>()) {}

// The query goes first because it refers to the mesh. Both free functions accept null, so this
// also cleans up after a Create that returned early. The working buffer is a member and is
// released only after this body, when the mesh is gone.
DetourNavMesh::~DetourNavMesh() {
  dtFreeNavMeshQuery(_query);
  dtFreeNavMesh(_mesh);
}

std::unique_ptr<DetourNavMesh> DetourNavMesh::Create(std::span<const std::uint8_t> tileData, std::string& error) {
  if (!TileSizeMatchesHeader(tileData, error)) return nullptr;
  std::unique_ptr<DetourNavMesh> result(new DetourNavMesh());
  // The mesh keeps pointers into this buffer, so it is filled before init and must not be resized
  // afterwards.
  result->_workingData.assign(tileData.begin(), tileData.end());
  result->_mesh = dtAllocNavMesh();
  result->_query = dtAllocNavMeshQuery();
  if (!result->_mesh || !result->_query) {
    error = "out of memory for the navigation mesh";
    return nullptr;
  }
  // No DT_TILE_FREE_DATA: the working buffer belongs to this object, not to Detour.
  if (dtStatusFailed(
          result->_mesh->init(result->_workingData.data(), static_cast<int>(result->_workingData.size()), 0))) {
    error = "Detour rejected the tile data";
    return nullptr;
  }
  if (dtStatusFailed(result->_query->init(result->_mesh, MAX_NODES))) {
    error = "Detour could not set up the mesh query";
    return nullptr;
  }
  return result;
}

int DetourNavMesh::PolygonCount() const {
  // The non-const getTile overload is private in dtNavMesh, hence the pointer to const. A mesh
  // initialised from a single tile holds it in slot 0.
  const dtNavMesh* mesh = _mesh;
  const dtMeshTile* tile = mesh->getTile(0);
  return (tile && tile->header) ? tile->header->polyCount : 0;
}

std::optional<MeshLocation> DetourNavMesh::FindNearest(const Vector3& point, const Vector3& halfExtents) const {
  MeshLocation location;
  const float center[3] = {point.x, point.y, point.z};
  const float extents[3] = {halfExtents.x, halfExtents.y, halfExtents.z};
  float nearest[3];
  // Finding no polygon in the box still counts as success in Detour and leaves the reference at 0,
  // so both tests are needed before nearest is read.
  if (dtStatusFailed(_query->findNearestPoly(center, extents, _filter.get(), &location.Poly, nearest)) ||
      location.Poly == 0) {
    return std::nullopt;
  }
  location.Point = {nearest[0], nearest[1], nearest[2]};
  return location;
}

DetourNavMesh::SearchResult DetourNavMesh::RunFindPath(const MeshLocation& start, const MeshLocation& end,
                                                       std::span<PolyRef> out) const {
  SearchResult result;
  const float startPos[3] = {start.Point.x, start.Point.y, start.Point.z};
  const float endPos[3] = {end.Point.x, end.Point.y, end.Point.z};
  const dtStatus status = _query->findPath(start.Poly, end.Poly, startPos, endPos, _filter.get(), out.data(),
                                           &result.Count, static_cast<int>(out.size()));
  if (dtStatusFailed(status)) {
    // Callers judge success by the count alone, so a failure has to leave it at zero.
    result.Count = 0;
    return result;
  }
  // These are detail bits on a successful status: a search that stops short still delivers a
  // usable corridor.
  result.EndNotReached = dtStatusDetail(status, DT_PARTIAL_RESULT);
  result.OutOfNodes = dtStatusDetail(status, DT_OUT_OF_NODES);
  return result;
}

PolyPath DetourNavMesh::FindPolyPath(const MeshLocation& start, const MeshLocation& end) const {
  PolyPath result;
  result.Polys.resize(MAX_PATH_POLYS);
  SearchResult search = RunFindPath(start, end, result.Polys);
  // If the node pool ran out, a nearer reachable polygon may never have been visited, so the first
  // corridor is kept as it is.
  if (search.Count > 0 && search.EndNotReached && !search.OutOfNodes) {
    // The end is unreachable and the search visited every polygon it can reach. Detour stops at
    // the node whose entry point is nearest the end; aim instead for the reachable polygon whose
    // own closest point is nearest, so a partial path ends as close to the end as the mesh allows.
    const PolyRef best = NearestVisitedPoly(end.Point);
    // A second search is skipped when the first corridor already ends on the best polygon.
    if (best != 0 && best != result.Polys[static_cast<size_t>(search.Count) - 1]) {
      const SearchResult toBest = RunFindPath(start, {best, ClosestPointOnPoly(best, end.Point)}, result.Polys);
      // Should the second search fail, run the first again so the corridor is whole.
      search = toBest.Count > 0 ? toBest : RunFindPath(start, end, result.Polys);
    }
  }
  // Drops the unused tail so that back() is the corridor's real last polygon. With a count of zero
  // the vector is empty, and the count test below keeps back() from being called.
  result.Polys.resize(static_cast<size_t>(search.Count));
  // Also partial: a corridor cut short by MAX_PATH_POLYS or by running out of search nodes.
  result.Partial = search.Count > 0 && result.Polys.back() != end.Poly;
  return result;
}

PolyRef DetourNavMesh::NearestVisitedPoly(const Vector3& point) const {
  const dtNodePool* pool = _query->getNodePool();
  PolyRef best = 0;
  float bestDistance = 0.0f;
  // Pool indices start at 1, with 0 meaning no node; three nodes are read as 1, 2 and 3.
  for (int i = 1; i <= pool->getNodeCount(); ++i) {
    const dtNode* node = pool->getNodeAtIdx(static_cast<unsigned int>(i));
    if (!node || node->id == 0) continue;
    const float distance = glm::distance(ClosestPointOnPoly(node->id, point), point);
    // The first node is taken whatever its distance, and ties keep the earlier one: distances 4,
    // 2, 2 select the second node.
    if (best == 0 || distance < bestDistance) {
      best = node->id;
      bestDistance = distance;
    }
  }
  return best;
}

std::vector<Vector3> DetourNavMesh::StraightPath(const Vector3& start, const Vector3& end,
                                                 std::span<const PolyRef> polys, int maxCorners) const {
  std::vector<Vector3> corners;
  if (polys.empty() || maxCorners <= 0) return corners;
  // A partial corridor stops short of the requested end, so the corners must finish on its last
  // polygon instead.
  const Vector3 clampedEnd = ClosestPointOnPoly(polys.back(), end);
  const float startPos[3] = {start.x, start.y, start.z};
  const float endPos[3] = {clampedEnd.x, clampedEnd.y, clampedEnd.z};
  std::vector<float> points(static_cast<size_t>(maxCorners) * 3);
  int count = 0;
  // Running into maxCorners is still a success, so a longer route returns its first maxCorners
  // points and lacks the end.
  if (dtStatusFailed(_query->findStraightPath(startPos, endPos, polys.data(), static_cast<int>(polys.size()),
                                              points.data(), nullptr, nullptr, &count, maxCorners))) {
    return corners;
  }
  corners.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) corners.push_back({points[3 * i], points[3 * i + 1], points[3 * i + 2]});
  return corners;
}

Vector3 DetourNavMesh::ClosestPointOnPoly(PolyRef poly, const Vector3& point) const {
  const float pos[3] = {point.x, point.y, point.z};
  // Starts as the input point, so a reference Detour rejects gives the point back unchanged.
  float closest[3] = {point.x, point.y, point.z};
  _query->closestPointOnPoly(poly, pos, closest, nullptr);
  return {closest[0], closest[1], closest[2]};
}

}  // namespace engine::internal
