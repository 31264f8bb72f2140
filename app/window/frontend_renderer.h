#pragma once
// FrontendRenderer: one frame of the game on the GPU — the cameras' 3-D picture, the screen
// interface on top, into the frame target, then onto the window. Needs a current GL 3.3 core
// context for its whole life (create it after the window, destroy it before).
#include <memory>
#include <string>

#include "app/window/frame_target.h"
#include "app/window/scene_renderer.h"
#include "app/window/screenshot.h"
#include "app/window/texture_cache.h"
#include "app/window/ui_renderer.h"

namespace app::window {

class FrontendRenderer {
 public:
  FrontendRenderer();
  ~FrontendRenderer();
  FrontendRenderer(const FrontendRenderer&) = delete;
  FrontendRenderer& operator=(const FrontendRenderer&) = delete;

  // Builds the shaders and loads the fonts; false with the reason when the driver refuses.
  bool Initialize(std::string& error);
  // Draws the current state of the scene at width × height pixels and copies it to the window.
  void DrawFrame(int width, int height);
  // The frame last drawn.
  Screenshot Capture() const { return Screenshot::Capture(_target); }
  // Waits until the GPU has finished every frame drawn so far (timing).
  void Finish();

  SceneRenderer& Scene() { return _scene; }
  UiRenderer& Interface() { return _ui; }

 private:
  TextureCache _textures;
  SceneRenderer _scene;
  UiRenderer _ui;
  FrameTarget _target;
  bool _warnedTarget = false;
};

}  // namespace app::window
