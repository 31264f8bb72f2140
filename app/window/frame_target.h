#pragma once
// FrameTarget: the offscreen picture each frame is drawn into (colour and depth), copied to the
// window afterwards. Screenshots read it, so they never depend on whether the window is
// covered, hidden or on a display at all.
namespace app::window {

class FrameTarget {
 public:
  FrameTarget() = default;
  ~FrameTarget();
  FrameTarget(const FrameTarget&) = delete;
  FrameTarget& operator=(const FrameTarget&) = delete;

  // Binds the picture for drawing, (re)creating it when the size changed. False when the driver
  // refuses the framebuffer; the caller then draws to the window directly.
  bool Bind(int width, int height);
  // Copies the picture to the window's framebuffer and binds that.
  void PresentToWindow();
  // Binds the picture for reading (glReadPixels).
  void BindForReading() const;
  int Width() const { return _width; }
  int Height() const { return _height; }

 private:
  void Release();

  unsigned _framebuffer = 0;
  unsigned _color = 0;
  unsigned _depth = 0;
  int _width = 0;
  int _height = 0;
};

}  // namespace app::window
