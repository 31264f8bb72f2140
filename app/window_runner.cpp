/*
 * Forwards to the window loop and returns its exit code unchanged.
 */
#include "app/window_runner.h"

#include "app/window/window_loop.h"

namespace app {

int RunWindow(const AppOptions& options) { return window::RunWindowLoop(options); }

}  // namespace app
