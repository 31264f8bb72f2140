#pragma once
// The navigation module's component types, registered by the app with the others.
namespace engine {

class ComponentRegistry;

void RegisterNavigationComponents(ComponentRegistry& registry);

}  // namespace engine
