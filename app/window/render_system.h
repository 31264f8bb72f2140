#pragma once
// RenderSystem: the window's hook into the engine's frame. The engine draws after deferred
// destruction and before the routines that wait for the end of the frame, so those routines
// see a frame that has been drawn, as they expect.
#include "engine/core/system.h"

namespace app::window {

class FrontendRenderer;

class RenderSystem : public engine::System {
 public:
  // Not owning. Detach (nullptr) before the renderer goes away; a detached system draws nothing.
  void SetRenderer(FrontendRenderer* renderer) { _renderer = renderer; }
  void SetSize(int width, int height) {
    _width = width;
    _height = height;
  }
  void OnRender() override;
  int FramesDrawn() const { return _framesDrawn; }

 private:
  FrontendRenderer* _renderer = nullptr;
  int _width = 1;
  int _height = 1;
  int _framesDrawn = 0;
};

}  // namespace app::window
