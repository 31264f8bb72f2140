/*
 * Keeps the navigation mesh of one scene and moves agents over it. Build gathers the source
 * triangles, loads or bakes the mesh, swaps it into the simulation and warps the registered agents
 * onto it; loading a scene runs Build, and unloading that scene empties the mesh. The simulation
 * holds a pointer to _mesh, so the mesh is detached before it is replaced. AddAgent and
 * RemoveAgent keep _components in step with the simulated agents.
 */
#include "engine/navigation/navigation_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/math/math.h"
#include "engine/navigation/nav_agent.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_builder.h"
#include "engine/navigation/nav_mesh_source.h"

namespace engine {
namespace {

// An inactive object ends the descent, so its whole subtree is skipped. A disabled source skips
// only itself; its siblings and children still count.
void CollectFrom(const SceneObject& object, NavGeometry& geometry) {
  if (!object.ActiveInHierarchy()) return;
  for (const NavMeshSource* source : object.GetComponents<NavMeshSource>()) {
    if (source->IsActiveAndEnabled()) source->AppendTo(geometry);
  }
  for (const Transform* child : object.GetTransform().Children()) CollectFrom(child->GetSceneObject(), geometry);
}

// Takes off the height that driving adds: an object at y = 1.5 with BaseOffset 0.5 has its agent
// at y = 1.
Vector3 FeetOf(const NavMeshAgent& component) {
  return component.GetTransform().Position() - Vector3{0.0f, component.BaseOffset, 0.0f};
}

}  // namespace

NavigationSystem::NavigationSystem(std::filesystem::path cacheFolder, const NavMeshSettings& settings)
    : _cacheFolder(std::move(cacheFolder)), _settings(settings) {}

NavGeometry NavigationSystem::CollectGeometry(const Scene& scene) {
  NavGeometry geometry;
  for (const SceneObject* root : scene.Roots()) CollectFrom(*root, geometry);
  return geometry;
}

std::filesystem::path NavigationSystem::CacheFile(const Scene& scene) const {
  std::string name = scene.GetName();
  // Works byte by byte, so "Level 1/a" becomes "Level_1_a" and a multi-byte UTF-8 character turns
  // into several underscores.
  for (char& c : name) {
    const bool plain =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    if (!plain) c = '_';
  }
  return _cacheFolder / (name + ".navmesh");
}

NavMeshCacheOutcome NavigationSystem::Build(Scene& scene) {
  const NavGeometry geometry = CollectGeometry(scene);
  NavMesh mesh;
  NavMeshCacheOutcome outcome = NavMeshCacheOutcome::Failed;
  if (_cacheFolder.empty()) {
    NavMeshBuildResult built = NavMeshBuilder::Build(geometry, _settings);
    if (built.Ok()) {
      mesh = std::move(built.Mesh);
      outcome = NavMeshCacheOutcome::Built;
    } else {
      LogError("navigation: cannot bake scene '" + scene.GetName() + "': " + built.Error);
    }
  } else {
    NavMeshCacheResult cached = NavMeshCache::LoadOrBuild(CacheFile(scene), geometry, _settings);
    mesh = std::move(cached.Mesh);
    outcome = cached.Outcome;
  }
  // Agents hold on to the mesh they walk, so take them off before it is replaced.
  _sim.SetNavMesh(nullptr);
  _mesh = std::move(mesh);
  _meshScene = &scene;
  _sim.SetNavMesh(&_mesh);
  // Agents were taken off the old mesh, so each is placed again from where its object is now, and
  // the position recorded before this build is dropped.
  for (NavMeshAgent* component : _components) {
    component->_agent->Warp(FeetOf(*component));
    component->_hasDrivenPosition = false;
  }
  if (outcome != NavMeshCacheOutcome::Failed) {
    LogInfo("navigation: scene '" + scene.GetName() + "' has " + std::to_string(_mesh.PolygonCount()) +
            " mesh polygons from " + std::to_string(geometry.Meshes().size()) + " sources (" + ToString(outcome) + ")");
  }
  return outcome;
}

void NavigationSystem::OnSceneLoaded(Scene& scene) { Build(scene); }

void NavigationSystem::OnSceneUnloading(Scene& scene) {
  // If another scene has been built since, the mesh belongs to that one and must survive this
  // unload.
  if (&scene != _meshScene) return;
  // Agents that survive the switch wait off the mesh until the next scene's mesh is built.
  _sim.SetNavMesh(nullptr);
  _mesh = NavMesh();
  _meshScene = nullptr;
}

// Three separate passes: all agents receive their settings and warps before the simulation steps
// once, and no object moves until that step is done.
void NavigationSystem::OnAfterFrameUpdate(float deltaTime) {
  for (NavMeshAgent* component : _components) component->BeforeUpdate();
  _sim.Update(deltaTime);
  for (NavMeshAgent* component : _components) component->Drive();
}

NavAgent* NavigationSystem::AddAgent(NavMeshAgent& component) {
  NavAgent* agent = _sim.CreateAgent(FeetOf(component), component.CurrentSettings());
  const Vector3 forward = component.GetTransform().Forward();
  // Yaw is measured from +Z towards +X, so forward (0,0,1) gives 0 and (1,0,0) gives 90 degrees.
  // This starts the agent facing the way its object does.
  agent->SetYaw(std::atan2(forward.x, forward.z) * math::RAD_TO_DEG);
  // From here on Build reaches the agent through component._agent, so the caller must store the
  // returned pointer there before the next Build.
  _components.push_back(&component);
  return agent;
}

void NavigationSystem::RemoveAgent(NavMeshAgent& component) {
  // Erasing this way keeps the remaining components in the order they were enabled.
  _components.erase(std::remove(_components.begin(), _components.end(), &component), _components.end());
  _sim.DestroyAgent(component._agent);
}

}  // namespace engine
