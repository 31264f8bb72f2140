#pragma once
namespace engine {
class ComponentRegistry;
// Cameras, lights, mesh renderers, particle systems and the post effect.
void RegisterRenderComponents(ComponentRegistry& registry);
}  // namespace engine
