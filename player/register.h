#pragma once
// The player's component types: the first-person controller and its companions.
namespace engine {
class ComponentRegistry;
}

void RegisterPlayerComponents(engine::ComponentRegistry& registry);
