#pragma once
// NavMeshCache: keeps a baked mesh in a file so a scene loads without baking again. The file is
// reused only when it was baked from exactly the same geometry and settings; a stale, damaged or
// foreign file is rebuilt (with a log line) and replaced.
#include <filesystem>
#include <string>

#include "engine/navigation/nav_geometry.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_settings.h"

namespace engine {

enum class NavMeshCacheOutcome {
  Reused,          // the file matched the input
  Built,           // there was no file
  RebuiltStale,    // the file was baked from other input
  RebuiltCorrupt,  // the file could not be read as a mesh
  Failed,          // the bake failed; see Error
};

const char* ToString(NavMeshCacheOutcome outcome);

struct NavMeshCacheResult {
  NavMesh Mesh;
  NavMeshCacheOutcome Outcome = NavMeshCacheOutcome::Failed;
  // Empty unless Outcome is Failed. A file that cannot be written is only logged: the mesh is fine.
  std::string Error;
  bool Ok() const { return Outcome != NavMeshCacheOutcome::Failed; }
};

class NavMeshCache {
 public:
  // Creates the file's folder as needed; writes through a temporary file and a rename, so a
  // reader never sees half a file.
  static NavMeshCacheResult LoadOrBuild(const std::filesystem::path& file, const NavGeometry& geometry,
                                        const NavMeshSettings& settings);
};

}  // namespace engine
