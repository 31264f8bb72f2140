#pragma once
// Screenshot: one drawn frame as RGBA pixels, top row first (the order image files use), and
// its PNG file.
#include <cstdint>
#include <string>
#include <vector>

namespace app::window {

class FrameTarget;

struct Screenshot {
  int Width = 0;
  int Height = 0;
  std::vector<uint8_t> Pixels;  // Width × Height × 4, top row first

  // The picture last drawn into the target (needs the context current).
  static Screenshot Capture(const FrameTarget& target);
  // Writes a PNG; false with the reason when the file cannot be written.
  bool SavePng(const std::string& path, std::string& error) const;

  // The pixel at (x, y) counted from the bottom-left corner, as screen rectangles are.
  const uint8_t* PixelFromBottom(int x, int y) const {
    return &Pixels[(static_cast<size_t>(Height - 1 - y) * static_cast<size_t>(Width) + static_cast<size_t>(x)) * 4];
  }
};

}  // namespace app::window
