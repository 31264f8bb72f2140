#pragma once
// NavAgentSim: the agents of one navigation mesh, created, updated and destroyed together. Each
// frame's Update moves every agent in creation order; nothing else runs inside it, so agents may
// be created or destroyed freely between updates. Agent pointers stay valid until destroyed.
#include <memory>
#include <vector>

#include "engine/math/types.h"
#include "engine/navigation/nav_agent.h"

namespace engine {

class NavMesh;

class NavAgentSim {
 public:
  // mesh may be null (every agent is then off the mesh); it must outlive the sim or be replaced.
  explicit NavAgentSim(const NavMesh* mesh = nullptr) : _mesh(mesh) {}

  const NavMesh* GetNavMesh() const { return _mesh; }
  // Every agent is placed again at its position on the new mesh, its path cleared.
  void SetNavMesh(const NavMesh* mesh);

  // Never null. The agent starts at the mesh point nearest `position` (see NavAgent).
  NavAgent* CreateAgent(const Vector3& position, const NavAgentSettings& settings = {});
  // Ignores an agent this sim does not own (or null).
  void DestroyAgent(NavAgent* agent);
  int AgentCount() const { return static_cast<int>(_agents.size()); }
  const std::vector<std::unique_ptr<NavAgent>>& Agents() const { return _agents; }

  // Moves every agent by dt seconds of scaled game time; dt <= 0 freezes them.
  void Update(float dt);

 private:
  const NavMesh* _mesh = nullptr;
  std::vector<std::unique_ptr<NavAgent>> _agents;
};

}  // namespace engine
