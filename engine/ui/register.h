#pragma once
namespace engine {
class ComponentRegistry;
// Canvases, layout, texts, images, buttons, sliders, groups and the joystick.
void RegisterUiComponents(ComponentRegistry& registry);
}  // namespace engine
