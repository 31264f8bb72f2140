#pragma once
// Reports why the window could not start: on stderr always, and in a message box when a display
// is there to show one and someone is there to close it (a player who started the game from a
// desktop icon sees no terminal; an unattended screenshot run must never wait on a dialog).
#include <string>

namespace app::window {

void ReportStartupError(const std::string& message, bool interactive);

}  // namespace app::window
