#include "app/window_runner.h"

#include <iostream>

#include "app/headless_runner.h"
#include "engine/core/log.h"

namespace app {

int RunWindow(const AppOptions& options) {
  // The desktop window is not part of this build yet: run the same game headless.
  engine::LogWarning("no window in this build; running headless");
  AppOptions headless = options;
  headless.headless = true;
  return RunHeadless(headless, std::cin, std::cout);
}

}  // namespace app
