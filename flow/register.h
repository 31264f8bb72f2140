#pragma once
// The game-flow component types. Register before the ads folder, whose controllers derive from
// PersonalizedAd.
namespace engine {
class ComponentRegistry;
}

void RegisterFlowComponents(engine::ComponentRegistry& registry);
