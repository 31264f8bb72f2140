#pragma once
// The game's screen-interface component types: keyboard keys of buttons, tips, pause and the menu
// and game buttons.
namespace engine {
class ComponentRegistry;
}

void RegisterGameUiComponents(engine::ComponentRegistry& registry);
