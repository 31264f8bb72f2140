#pragma once
// NavigationSystem: the scene's navigation mesh and its agents. When a scene has loaded it builds
// the mesh from the scene's enabled NavMeshSource components — loaded from the cache folder when
// a file there was baked from exactly the same sources and settings, else baked and written —
// and places every agent on it. After each frame update (before the animators) it moves every
// enabled NavMeshAgent by the scaled frame delta and sets its object's pose.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/system.h"
#include "engine/navigation/nav_agent_sim.h"
#include "engine/navigation/nav_geometry.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_cache.h"
#include "engine/navigation/nav_mesh_settings.h"

namespace engine {

class NavAgent;
class NavMeshAgent;

class NavigationSystem : public System {
 public:
  // cacheFolder: where baked meshes are kept, one file per scene ("<scene name>.navmesh"; the
  // folder is created on first write). Empty: every build bakes and nothing is written.
  explicit NavigationSystem(std::filesystem::path cacheFolder = {}, const NavMeshSettings& settings = {});

  void OnSceneLoaded(Scene& scene) override;
  void OnSceneUnloading(Scene& scene) override;
  void OnAfterFrameUpdate(float deltaTime) override;

  // Builds the mesh of `scene` now (as on load) and places every agent on it again, at its
  // object. Failed when the bake failed (logged); the mesh is then empty.
  NavMeshCacheOutcome Build(Scene& scene);
  // The triangles of every enabled NavMeshSource on an object active in `scene`, in tree order.
  static NavGeometry CollectGeometry(const Scene& scene);
  // The cache file of a scene: its name with characters other than letters, digits, '-' and '_'
  // replaced by '_'.
  std::filesystem::path CacheFile(const Scene& scene) const;

  const NavMesh& GetNavMesh() const { return _mesh; }
  const NavMeshSettings& Settings() const { return _settings; }
  int AgentCount() const { return _sim.AgentCount(); }

  // Called by NavMeshAgent as it is enabled and disabled.
  NavAgent* AddAgent(NavMeshAgent& component);
  void RemoveAgent(NavMeshAgent& component);

 private:
  std::filesystem::path _cacheFolder;
  NavMeshSettings _settings;
  NavMesh _mesh;
  const Scene* _meshScene = nullptr;
  NavAgentSim _sim;
  std::vector<NavMeshAgent*> _components;  // enabled agents, in the order they were enabled
};

}  // namespace engine
