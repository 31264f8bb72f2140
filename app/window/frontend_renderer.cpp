/*
 * Ties the texture cache, the scene and interface renderers and the frame target into one frame.
 * Initialize has to succeed before DrawFrame, which draws the scene first so that the interface
 * lands on top.
 */
#include "app/window/frontend_renderer.h"

#include <algorithm>

#include "app/window/gl_functions.h"
#include "engine/core/log.h"

namespace app::window {

// Both renderers share _textures, which is declared before them and so is built first and
// destroyed last.
FrontendRenderer::FrontendRenderer() : _scene(_textures), _ui(_textures) {}
FrontendRenderer::~FrontendRenderer() = default;

bool FrontendRenderer::Initialize(std::string& error) {
  _textures.Initialize();
  return _scene.Initialize(error) && _ui.Initialize(error);
}

void FrontendRenderer::DrawFrame(int width, int height) {
  // A window with no area still gets a 1 × 1 target, since a zero-sized framebuffer is incomplete.
  width = std::max(width, 1);
  height = std::max(height, 1);
  GlFunctions& gl = Gl();
  bool offscreen = _target.Bind(width, height);
  if (!offscreen && !_warnedTarget) {
    _warnedTarget = true;
    engine::LogWarning("the driver refused an offscreen frame; drawing to the window directly (screenshots may be empty)");
  }
  if (!offscreen) gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
  _scene.Draw(width, height);
  _ui.Draw(width, height);
  if (offscreen) _target.PresentToWindow();
}

void FrontendRenderer::Finish() { Gl().Finish(); }

}  // namespace app::window
