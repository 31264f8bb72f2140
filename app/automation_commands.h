#pragma once
// Automation commands of the input and screen-interface modules: key, axis, touch, click, texts.
namespace app {
class GameRuntime;
void RegisterInputCommands(GameRuntime& runtime);
}  // namespace app
