/*
 * Owns the agents through unique_ptr and forwards mesh changes and time steps to them; as the
 * vector holds pointers, an agent's address survives growth of the list and removal of its
 * neighbours.
 */
#include "engine/navigation/nav_agent_sim.h"

#include <algorithm>

namespace engine {

void NavAgentSim::SetNavMesh(const NavMesh* mesh) {
  _mesh = mesh;
  for (const std::unique_ptr<NavAgent>& agent : _agents) agent->SetNavMesh(mesh);
}

NavAgent* NavAgentSim::CreateAgent(const Vector3& position, const NavAgentSettings& settings) {
  _agents.push_back(std::make_unique<NavAgent>(_mesh, position, settings));
  return _agents.back().get();
}

void NavAgentSim::DestroyAgent(NavAgent* agent) {
  const auto it = std::find_if(_agents.begin(), _agents.end(),
                               [agent](const std::unique_ptr<NavAgent>& owned) { return owned.get() == agent; });
  if (it != _agents.end()) _agents.erase(it);
}

void NavAgentSim::Update(float dt) {
  // Written as a negation so that a NaN dt is refused too.
  if (!(dt > 0.0f)) return;
  for (const std::unique_ptr<NavAgent>& agent : _agents) agent->Update(dt);
}

}  // namespace engine
