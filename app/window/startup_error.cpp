#include "app/window/startup_error.h"

#include <cstdlib>
#include <iostream>

#include <SDL.h>

namespace app::window {

void ReportStartupError(const std::string& message, bool interactive) {
  std::cerr << "velka: " << message << "\n";
  if (!interactive) return;
  // Without a display the box cannot open, and SDL would only add its own complaint.
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((display && *display) || (wayland && *wayland)) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Velka's House", message.c_str(), nullptr);
  }
}

}  // namespace app::window
