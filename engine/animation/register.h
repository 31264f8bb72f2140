#pragma once
// The animation module's component types, registered by the app with the others.
namespace engine {

class ComponentRegistry;

void RegisterAnimationComponents(ComponentRegistry& registry);

}  // namespace engine
