#pragma once
// The visible list of everything the game registers: component types of every engine module and
// game folder, and the automation commands of the modules.
namespace app {

class GameRuntime;

void RegisterAllComponents();
void RegisterAutomationCommands(GameRuntime& runtime);

}  // namespace app
