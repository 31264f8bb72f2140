#pragma once
// Runs the game without a window: a fixed frame time, and with --automation the frames advance
// only through `step` commands read from stdin (answers on stdout, the log on stderr).
#include <iosfwd>

#include "app/app_options.h"

namespace app {

// Exit code of the process.
int RunHeadless(const AppOptions& options, std::istream& in, std::ostream& out);

}  // namespace app
