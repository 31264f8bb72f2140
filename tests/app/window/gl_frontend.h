#pragma once
// GlFrontend: a game runtime drawn into a real window by the real renderer, for tests and the
// benchmark that need OpenGL (run them under xvfb-run). The runtime is headless in every other
// way: silent audio, settings in a private folder, a fixed frame time.
#include <memory>
#include <string>

#include "app/game_runtime.h"
#include "app/window/frontend_renderer.h"
#include "app/window/render_system.h"
#include "app/window/screenshot.h"
#include "app/window/sdl_window.h"

namespace testing_support {

class GlFrontend {
 public:
  // Opens a width × height window; Ready() tells whether it worked, Error() why not.
  GlFrontend(int width, int height, const std::string& prefsDir);
  ~GlFrontend();

  bool Ready() const { return _ready; }
  const std::string& Error() const { return _error; }
  app::GameRuntime& Runtime() { return *_runtime; }
  app::window::FrontendRenderer& Renderer() { return *_renderer; }

  // Runs (and draws) frames of 1/60 s.
  void Step(int frames = 1);
  app::window::Screenshot Capture() { return _renderer->Capture(); }

 private:
  std::unique_ptr<app::GameRuntime> _runtime;
  std::unique_ptr<app::window::SdlWindow> _window;
  std::unique_ptr<app::window::FrontendRenderer> _renderer;
  app::window::RenderSystem* _render = nullptr;
  std::string _error;
  bool _ready = false;
};

// True when an X display (or Wayland) is there to open windows on.
bool HasDisplay();

}  // namespace testing_support
