#pragma once
// SdlWindow: the desktop window with its OpenGL 3.3 core context, made current on creation.
// Creation fails (with a message that says what is missing) when there is no display or the
// driver cannot give a 3.3 core context; the caller reports it and exits.
#include <memory>
#include <string>

#include "engine/platform/refresh_rate.h"

struct SDL_Window;

namespace app::window {

struct WindowConfig {
  std::string Title = "Velka's House";
  int Width = 1280;   // pixels of the windowed size
  int Height = 720;
  bool Fullscreen = false;  // borderless at the desktop's resolution
  bool Vsync = true;
  bool Resizable = true;
};

struct PixelSize {
  int Width = 0;
  int Height = 0;
};

class SdlWindow {
 public:
  // Initialises SDL's video, events and game controllers, opens the window, creates the context
  // and loads the GL entry points. nullptr with `error` set on failure.
  static std::unique_ptr<SdlWindow> Create(const WindowConfig& config, std::string& error);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  void SwapBuffers();
  // The framebuffer's size in pixels (larger than the window's on high-density screens).
  PixelSize DrawableSize() const;
  // The window's size in the units of mouse events.
  PixelSize WindowSize() const;

  // True when the driver accepted the swap interval.
  bool SetVsync(bool on);
  bool VsyncActive() const { return _vsync; }
  bool SetFullscreen(bool on);
  bool IsFullscreen() const { return _fullscreen; }
  bool HasFocus() const;
  // Locks the pointer to the window and reports relative motion (the cursor is hidden then).
  void SetRelativeMouse(bool on);
  void SetCursorVisible(bool visible);
  // The display's refresh rate; 60 Hz when the display does not say.
  engine::RefreshRate DisplayRefreshRate() const;
  // "OpenGL 4.5 (Core Profile) Mesa 22.3.6 on llvmpipe" — for the log.
  std::string DriverDescription() const;

 private:
  SdlWindow() = default;

  SDL_Window* _window = nullptr;
  void* _context = nullptr;
  bool _vsync = false;
  bool _fullscreen = false;
  bool _relativeMouse = false;
  bool _cursorVisible = true;
};

}  // namespace app::window
