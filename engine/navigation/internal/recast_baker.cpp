#include "engine/navigation/internal/recast_baker.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <cmath>
#include <memory>
#include <sstream>

#include "engine/navigation/nav_geometry.h"
#include "engine/navigation/nav_mesh_settings.h"

namespace engine::internal {
namespace {

// Largest voxel grid side a bake accepts; the heightfield keeps one column per cell, so this
// bounds memory (about 130 MB of columns at the limit).
constexpr int MAX_GRID_SIDE = 4096;
// Detour polygons have at most this many vertices.
constexpr int MAX_VERTS_PER_POLY = DT_VERTS_PER_POLYGON;

// Keeps Recast's first error so a failed bake can say why.
class CapturingContext : public rcContext {
 public:
  CapturingContext() : rcContext(true) { enableTimer(false); }
  const std::string& FirstError() const { return _firstError; }

 protected:
  void doLog(const rcLogCategory category, const char* message, const int length) override {
    if (category == RC_LOG_ERROR && _firstError.empty()) _firstError.assign(message, static_cast<size_t>(length));
  }

 private:
  std::string _firstError;
};

struct HeightfieldDeleter {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourDeleter {
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDeleter {
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailDeleter {
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

BakeResult Failure(const std::string& step, const CapturingContext& context) {
  BakeResult result;
  result.Error = "navigation bake failed at " + step;
  if (!context.FirstError().empty()) result.Error += ": " + context.FirstError();
  return result;
}

// Cells of `area` square metres at cell size cs, rounded to whole cells.
int AreaInCells(float area, float cs) { return static_cast<int>(std::lround(area / (cs * cs))); }

}  // namespace

BakeResult RecastBaker::Bake(const NavGeometry& geometry, const NavMeshSettings& settings) {
  // One flat vertex and index list for Recast; each triangle gets an area id: walkable where its
  // mesh is walkable and the slope allows, null (solid only) otherwise.
  std::vector<float> vertices;
  std::vector<int> triangles;
  std::vector<unsigned char> areas;
  CapturingContext context;
  for (const NavGeometryMesh& mesh : geometry.Meshes()) {
    const int base = static_cast<int>(vertices.size() / 3);
    const size_t firstTriangle = triangles.size() / 3;
    for (const Vector3& v : mesh.Vertices) {
      vertices.insert(vertices.end(), {v.x, v.y, v.z});
    }
    for (int index : mesh.Indices) triangles.push_back(base + index);
    const int triangleCount = static_cast<int>(mesh.Indices.size() / 3);
    areas.resize(areas.size() + static_cast<size_t>(triangleCount), RC_NULL_AREA);
    if (mesh.Walkable && triangleCount > 0) {
      rcMarkWalkableTriangles(&context, settings.AgentMaxSlope, vertices.data(), static_cast<int>(vertices.size() / 3),
                              triangles.data() + firstTriangle * 3, triangleCount, areas.data() + firstTriangle);
    }
  }
  const int vertexCount = static_cast<int>(vertices.size() / 3);
  const int triangleCount = static_cast<int>(areas.size());
  bool anyWalkable = false;
  for (unsigned char area : areas) anyWalkable = anyWalkable || area != RC_NULL_AREA;
  if (!anyWalkable) return {};

  rcConfig config{};
  config.cs = settings.CellSize;
  config.ch = settings.CellHeight;
  config.walkableSlopeAngle = settings.AgentMaxSlope;
  config.walkableHeight = static_cast<int>(std::ceil(settings.AgentHeight / config.ch));
  config.walkableClimb = static_cast<int>(std::floor(settings.AgentMaxClimb / config.ch));
  config.walkableRadius = static_cast<int>(std::ceil(settings.AgentRadius / config.cs));
  config.maxEdgeLen = static_cast<int>(settings.MaxEdgeLength / config.cs);
  config.maxSimplificationError = settings.MaxEdgeError;
  config.minRegionArea = AreaInCells(settings.MinRegionArea, config.cs);
  config.mergeRegionArea = AreaInCells(settings.MergeRegionArea, config.cs);
  config.maxVertsPerPoly = MAX_VERTS_PER_POLY;
  config.detailSampleDist = settings.DetailSampleDistance;
  config.detailSampleMaxError = settings.DetailSampleMaxError;
  rcCalcBounds(vertices.data(), vertexCount, config.bmin, config.bmax);
  rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);
  if (config.width > MAX_GRID_SIDE || config.height > MAX_GRID_SIDE) {
    std::ostringstream message;
    message << "navigation bake: the geometry spans " << (config.bmax[0] - config.bmin[0]) << " x "
            << (config.bmax[2] - config.bmin[2]) << " m, more than " << MAX_GRID_SIDE << " cells of "
            << config.cs << " m on a side; raise CellSize or leave far-away geometry out";
    return {{}, message.str()};
  }

  std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&context, *solid, config.width, config.height, config.bmin, config.bmax,
                                     config.cs, config.ch)) {
    return Failure("the heightfield", context);
  }
  if (!rcRasterizeTriangles(&context, vertices.data(), vertexCount, triangles.data(), areas.data(), triangleCount,
                            *solid, config.walkableClimb)) {
    return Failure("rasterising", context);
  }
  // Let agents step over low ledges and curbs, but not walk off tall ones or under low ceilings.
  rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, *solid);
  rcFilterLedgeSpans(&context, config.walkableHeight, config.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *solid);

  std::unique_ptr<rcCompactHeightfield, CompactDeleter> compact(rcAllocCompactHeightfield());
  if (!compact || !rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb, *solid, *compact)) {
    return Failure("the compact heightfield", context);
  }
  solid.reset();
  if (!rcErodeWalkableArea(&context, config.walkableRadius, *compact)) return Failure("erosion", context);
  // Watershed regions give the best polygons for rooms and corridors and are deterministic.
  if (!rcBuildDistanceField(&context, *compact)) return Failure("the distance field", context);
  if (!rcBuildRegions(&context, *compact, 0, config.minRegionArea, config.mergeRegionArea)) {
    return Failure("regions", context);
  }

  std::unique_ptr<rcContourSet, ContourDeleter> contours(rcAllocContourSet());
  if (!contours || !rcBuildContours(&context, *compact, config.maxSimplificationError, config.maxEdgeLen, *contours)) {
    return Failure("contours", context);
  }
  std::unique_ptr<rcPolyMesh, PolyMeshDeleter> polyMesh(rcAllocPolyMesh());
  if (!polyMesh || !rcBuildPolyMesh(&context, *contours, config.maxVertsPerPoly, *polyMesh)) {
    return Failure("polygons", context);
  }
  std::unique_ptr<rcPolyMeshDetail, DetailDeleter> detail(rcAllocPolyMeshDetail());
  if (!detail || !rcBuildPolyMeshDetail(&context, *polyMesh, *compact, config.detailSampleDist,
                                        config.detailSampleMaxError, *detail)) {
    return Failure("the detail mesh", context);
  }
  // Every island was filtered away: nothing walkable remains.
  if (polyMesh->npolys == 0) return {};
  // Recast voxelises a floor into the cell above it, so its polygon vertices come out one cell
  // above the surface, and it lifts the detail vertices by one more cell. Lower both so that the
  // mesh lies on floors a whole number of cells above the lowest input vertex (and at most one
  // cell below any other floor) rather than floating above them.
  for (int i = 0; i < detail->nverts; ++i) detail->verts[i * 3 + 1] -= 2.0f * config.ch;
  if (polyMesh->nverts >= 0xffff) {
    return {{}, "navigation bake: the mesh has more than 65534 vertices; raise CellSize or split the level"};
  }
  for (int i = 0; i < polyMesh->npolys; ++i) {
    polyMesh->flags[i] = polyMesh->areas[i] == RC_WALKABLE_AREA ? POLY_FLAG_WALK : 0;
  }

  dtNavMeshCreateParams params{};
  params.verts = polyMesh->verts;
  params.vertCount = polyMesh->nverts;
  params.polys = polyMesh->polys;
  params.polyAreas = polyMesh->areas;
  params.polyFlags = polyMesh->flags;
  params.polyCount = polyMesh->npolys;
  params.nvp = polyMesh->nvp;
  params.detailMeshes = detail->meshes;
  params.detailVerts = detail->verts;
  params.detailVertsCount = detail->nverts;
  params.detailTris = detail->tris;
  params.detailTriCount = detail->ntris;
  params.walkableHeight = settings.AgentHeight;
  params.walkableRadius = settings.AgentRadius;
  params.walkableClimb = settings.AgentMaxClimb;
  rcVcopy(params.bmin, polyMesh->bmin);
  rcVcopy(params.bmax, polyMesh->bmax);
  // Polygon vertex heights are cells above bmin; see the lowering above.
  params.bmin[1] -= config.ch;
  params.cs = config.cs;
  params.ch = config.ch;
  params.buildBvTree = true;

  unsigned char* data = nullptr;
  int dataSize = 0;
  if (!dtCreateNavMeshData(&params, &data, &dataSize)) return Failure("the Detour tile", context);
  BakeResult result;
  result.TileData.assign(data, data + dataSize);
  dtFree(data);
  return result;
}

}  // namespace engine::internal
