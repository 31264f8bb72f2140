/*
 * Adds the navigation module's sources and agents to the component registry it is given.
 */
#include "engine/navigation/register.h"

#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_source.h"

namespace engine {

void RegisterNavigationComponents(ComponentRegistry& registry) {
  NavMeshSource::Register(registry);
  NavMeshAgent::Register(registry);
}

}  // namespace engine
