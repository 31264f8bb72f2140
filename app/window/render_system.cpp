/*
 * Draws a frame through the attached renderer and counts it; with none attached, neither happens.
 */
#include "app/window/render_system.h"

#include "app/window/frontend_renderer.h"

namespace app::window {

void RenderSystem::OnRender() {
  if (!_renderer) return;
  _renderer->DrawFrame(_width, _height);
  ++_framesDrawn;
}

}  // namespace app::window
