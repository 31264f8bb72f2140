#pragma once
// The enemies' component types: the old woman and her companions, and the hiding places.
namespace engine {
class ComponentRegistry;
}

void RegisterEnemiesComponents(engine::ComponentRegistry& registry);
