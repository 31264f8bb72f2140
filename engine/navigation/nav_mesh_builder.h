#pragma once
// NavMeshBuilder: bakes a NavMesh from NavGeometry with Recast. The bake is repeatable: the same
// geometry and settings give a mesh whose Serialize() bytes are identical. A house of about
// 60 x 60 m bakes as one tile.
#include <cstdint>
#include <string>

#include "engine/navigation/nav_geometry.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_settings.h"

namespace engine {

struct NavMeshBuildResult {
  // Empty when nothing in the geometry is walkable, or on failure.
  NavMesh Mesh;
  // Empty on success, else what was wrong (bad settings, bad geometry, a bake step that failed).
  std::string Error;
  bool Ok() const { return Error.empty(); }
};

class NavMeshBuilder {
 public:
  // Raised whenever the bake changes its output for the same input, so old caches are rebuilt.
  static constexpr std::uint32_t BAKE_VERSION = 1;

  // Fingerprint of the bake input: geometry, settings and BAKE_VERSION. Equal fingerprints mean
  // the bake would give the same mesh; NavMesh::SourceHash() carries it.
  static std::uint64_t SourceHash(const NavGeometry& geometry, const NavMeshSettings& settings);

  static NavMeshBuildResult Build(const NavGeometry& geometry, const NavMeshSettings& settings = {});
};

}  // namespace engine
