#pragma once
#include "app/app_options.h"

namespace app {

// Runs the game in a desktop window. Exit code of the process.
int RunWindow(const AppOptions& options);

}  // namespace app
