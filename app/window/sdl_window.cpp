#include "app/window/sdl_window.h"

#include <SDL.h>

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>

#include <cstring>
#endif

#include "app/window/gl_functions.h"
#include "engine/core/log.h"

namespace app::window {
namespace {

#if defined(__SANITIZE_ADDRESS__)
// Mesa unloads its driver when the display closes, before the leak checker runs at exit; the
// driver's own leftovers then show without a library name and no suppression can name them.
// Sanitizer builds keep every loaded driver mapped to the end of the process.
void KeepGlDriversLoaded() {
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        if (info->dlpi_name && std::strstr(info->dlpi_name, "_dri.so")) dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD);
        return 0;
      },
      nullptr);
}
#else
void KeepGlDriversLoaded() {}
#endif

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Create(const WindowConfig& config, std::string& error) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
    error = std::string("cannot open a window: ") + SDL_GetError() +
            " (is a display available? run with --headless, or under xvfb-run)";
    return nullptr;
  }
  std::unique_ptr<SdlWindow> window(new SdlWindow());
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  // Touches arrive as touch events and mouse clicks as mouse events; SDL's emulation of one by
  // the other would feed every press twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (config.Resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (config.Fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window->_window = SDL_CreateWindow(config.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     config.Width, config.Height, flags);
  if (!window->_window) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  window->_fullscreen = config.Fullscreen;
  window->_context = SDL_GL_CreateContext(window->_window);
  if (!window->_context) {
    error = std::string("this computer's graphics driver cannot give an OpenGL 3.3 core context (") +
            SDL_GetError() + "); update the driver, or run with --headless";
    return nullptr;
  }
  if (SDL_GL_MakeCurrent(window->_window, window->_context) != 0) {
    error = std::string("cannot use the OpenGL context: ") + SDL_GetError();
    return nullptr;
  }
  if (!Gl().Load(error)) return nullptr;
  KeepGlDriversLoaded();
  // SDL starts text input (and with it the desktop's input-method service) for every window;
  // the game types no text, and keys arrive as key events either way.
  SDL_StopTextInput();
  window->SetVsync(config.Vsync);
  return window;
}

SdlWindow::~SdlWindow() {
  Gl().Unload();
  if (_context) SDL_GL_DeleteContext(_context);
  if (_window) SDL_DestroyWindow(_window);
  SDL_Quit();
}

void SdlWindow::SwapBuffers() { SDL_GL_SwapWindow(_window); }

PixelSize SdlWindow::DrawableSize() const {
  PixelSize size;
  SDL_GL_GetDrawableSize(_window, &size.Width, &size.Height);
  return size;
}

PixelSize SdlWindow::WindowSize() const {
  PixelSize size;
  SDL_GetWindowSize(_window, &size.Width, &size.Height);
  return size;
}

bool SdlWindow::SetVsync(bool on) {
  // Adaptive sync first (tears rather than halving the rate on a late frame), then plain sync.
  bool ok = on ? (SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0) : SDL_GL_SetSwapInterval(0) == 0;
  _vsync = on && ok;
  if (on && !ok) engine::LogWarning(std::string("vertical sync is not available: ") + SDL_GetError());
  return ok;
}

bool SdlWindow::SetFullscreen(bool on) {
  if (SDL_SetWindowFullscreen(_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    engine::LogWarning(std::string("cannot change full screen: ") + SDL_GetError());
    return false;
  }
  _fullscreen = on;
  return true;
}

bool SdlWindow::HasFocus() const { return (SDL_GetWindowFlags(_window) & SDL_WINDOW_INPUT_FOCUS) != 0; }

void SdlWindow::SetRelativeMouse(bool on) {
  if (on == _relativeMouse) return;
  if (SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE) != 0 && on) {
    engine::LogWarning(std::string("cannot lock the mouse: ") + SDL_GetError());
  }
  _relativeMouse = on;
}

void SdlWindow::SetCursorVisible(bool visible) {
  if (visible == _cursorVisible) return;
  SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
  _cursorVisible = visible;
}

engine::RefreshRate SdlWindow::DisplayRefreshRate() const {
  SDL_DisplayMode mode;
  int display = SDL_GetWindowDisplayIndex(_window);
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0) return {};
  return {static_cast<unsigned>(mode.refresh_rate), 1};
}

std::string SdlWindow::DriverDescription() const {
  auto text = [](GLenum name) {
    const GLubyte* s = Gl().GetString(name);
    return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
  };
  return "OpenGL " + text(GL_VERSION) + " on " + text(GL_RENDERER);
}

}  // namespace app::window
