#include "app/headless_runner.h"

#include <iostream>
#include <string>

#include "app/automation_stream.h"
#include "app/game_runtime.h"
#include "engine/core/log.h"

namespace app {

int RunHeadless(const AppOptions& options, std::istream& in, std::ostream& out) {
  GameRuntime runtime(options);
  std::string error;
  if (!runtime.Start(error)) {
    std::cerr << "velka: " << error << "\n";
    return 1;
  }
  if (options.automation) {
    ServeAutomation(runtime, in, out);
  } else {
    // Without commands the game runs by itself until it quits or the frame budget is spent.
    for (int frame = 0; !runtime.QuitRequested() && (options.frames < 0 || frame < options.frames); ++frame) {
      runtime.RunFrame(options.frameTime);
    }
  }
  runtime.Shutdown();
  return 0;
}

}  // namespace app
