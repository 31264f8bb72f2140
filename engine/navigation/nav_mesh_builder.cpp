/*
 * Turns geometry and settings into a NavMesh. Both inputs are validated, Recast bakes tile data
 * from them, and the mesh is made from that data together with a fingerprint of the same inputs. A
 * later step runs only if the earlier ones left no error, so the first problem is the one
 * reported.
 */
#include "engine/navigation/nav_mesh_builder.h"

#include "engine/navigation/internal/fnv1a.h"
#include "engine/navigation/internal/recast_baker.h"

namespace engine {

std::uint64_t NavMeshBuilder::SourceHash(const NavGeometry& geometry, const NavMeshSettings& settings) {
  internal::Fnv1a hash;
  hash.AddU32(BAKE_VERSION);
  // Every value that shapes the bake has to be hashed here: with one left out, a cached mesh would
  // still match after that setting changed.
  for (float value : {settings.CellSize, settings.CellHeight, settings.AgentRadius, settings.AgentHeight,
                      settings.AgentMaxClimb, settings.AgentMaxSlope, settings.MinRegionArea, settings.MergeRegionArea,
                      settings.MaxEdgeLength, settings.MaxEdgeError, settings.DetailSampleDistance,
                      settings.DetailSampleMaxError}) {
    hash.AddFloat(value);
  }
  hash.AddU64(geometry.Hash());
  return hash.Value();
}

NavMeshBuildResult NavMeshBuilder::Build(const NavGeometry& geometry, const NavMeshSettings& settings) {
  NavMeshBuildResult result;
  result.Error = settings.Validate();
  if (result.Error.empty()) result.Error = geometry.Validate();
  if (!result.Error.empty()) return result;
  internal::BakeResult baked = internal::RecastBaker::Bake(geometry, settings);
  if (!baked.Error.empty()) {
    result.Error = std::move(baked.Error);
    return result;
  }
  std::string error;
  result.Mesh = NavMesh::FromTileData(std::move(baked.TileData), SourceHash(geometry, settings), error);
  if (!error.empty()) result.Error = "navigation bake produced an unusable tile: " + error;
  return result;
}

}  // namespace engine
