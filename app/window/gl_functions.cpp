/*
 * Fills the process-wide table of GL pointers by expanding the function list into one SDL lookup
 * per entry, stopping at the first that is missing.
 */
#include "app/window/gl_functions.h"

#include <SDL.h>

namespace app::window {

bool GlFunctions::Load(std::string& error) {
  // Cleared first, so a failed reload does not leave the table marked as loaded.
  _loaded = false;
#define VELKA_GL_LOAD(type, member, symbol)                                      \
  member = reinterpret_cast<type>(SDL_GL_GetProcAddress(#symbol));               \
  if (!member) {                                                                 \
    error = "the OpenGL driver lacks " #symbol " (OpenGL 3.3 core is needed)";   \
    return false;                                                                \
  }
  VELKA_GL_FUNCTIONS(VELKA_GL_LOAD)
#undef VELKA_GL_LOAD
  _loaded = true;
  return true;
}

GlFunctions& Gl() {
  static GlFunctions functions;
  return functions;
}

}  // namespace app::window
