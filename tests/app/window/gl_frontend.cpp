/*
 * Joins a headless runtime to a real window and renderer, so that each frame the runtime runs is
 * drawn and then shown by a buffer swap. Setup goes in order from runtime to window to renderer to
 * render system, and teardown must undo the links in a safe order.
 */
#include "tests/app/window/gl_frontend.h"

#include <cstdlib>

#include "engine/core/engine.h"
#include "engine/input/input.h"

namespace testing_support {

bool HasDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  // A variable that is set but empty counts as no display.
  return (x && *x) || (wayland && *wayland);
}

GlFrontend::GlFrontend(int width, int height, const std::string& prefsDir) {
  app::AppOptions options;
  options.headless = true;
  options.prefsDir = prefsDir;
  options.seed = 7;
  _runtime = std::make_unique<app::GameRuntime>(options);
  app::window::WindowConfig config;
  config.Width = width;
  config.Height = height;
  config.Vsync = false;
  config.Resizable = false;
  _window = app::window::SdlWindow::Create(config, _error);
  // An early return leaves _ready false and _render null, which the destructor checks for.
  if (!_window) return;
  _renderer = std::make_unique<app::window::FrontendRenderer>();
  if (!_renderer->Initialize(_error)) return;
  app::window::PixelSize size = _window->DrawableSize();
  _runtime->GetInput().SetScreenSize(size.Width, size.Height);
  _render = _runtime->GetEngine().AddSystem(std::make_unique<app::window::RenderSystem>());
  _render->SetRenderer(_renderer.get());
  _render->SetSize(size.Width, size.Height);
  _ready = true;
}

GlFrontend::~GlFrontend() {
  // The engine owns the render system, which outlives the renderer here, so its borrowed pointer
  // is cleared first. The renderer then goes while its window still exists.
  if (_render) _render->SetRenderer(nullptr);
  _renderer.reset();
  _window.reset();
  _runtime->Shutdown();
}

void GlFrontend::Step(int frames) {
  for (int i = 0; i < frames; ++i) {
    _runtime->RunFrame(1.0 / 60.0);
    if (_window) _window->SwapBuffers();
  }
}

}  // namespace testing_support
