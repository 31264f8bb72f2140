/*
 * Reads a drawn frame back from the GPU, turns it into an opaque RGBA picture and writes it as a
 * PNG. Capture returns a picture without pixels for a target of no size, and SavePng is where that
 * gets reported as an error.
 */
#include "app/window/screenshot.h"

#include <cstring>
#include <filesystem>

#include <stb_image_write.h>

#include "app/window/frame_target.h"
#include "app/window/gl_functions.h"

namespace app::window {

Screenshot Screenshot::Capture(const FrameTarget& target) {
  Screenshot shot;
  shot.Width = target.Width();
  shot.Height = target.Height();
  if (shot.Width <= 0 || shot.Height <= 0) return shot;
  const size_t row = static_cast<size_t>(shot.Width) * 4;
  std::vector<uint8_t> bottomFirst(row * static_cast<size_t>(shot.Height));
  GlFunctions& gl = Gl();
  target.BindForReading();
  // The buffer has no room for padding between rows; an alignment of 8 would stretch a 3 pixel row
  // from 12 bytes to 16.
  gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
  gl.ReadPixels(0, 0, shot.Width, shot.Height, GL_RGBA, GL_UNSIGNED_BYTE, bottomFirst.data());
  gl.BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // GL reads the bottom row first; image files start at the top.
  shot.Pixels.resize(bottomFirst.size());
  for (int y = 0; y < shot.Height; ++y) {
    // With 1080 rows, output row 0 is read row 1079.
    std::memcpy(&shot.Pixels[row * static_cast<size_t>(y)], &bottomFirst[row * static_cast<size_t>(shot.Height - 1 - y)], row);
  }
  // The window shows the frame opaque whatever its alpha; the file must look the same.
  for (size_t i = 3; i < shot.Pixels.size(); i += 4) shot.Pixels[i] = 255;
  return shot;
}

bool Screenshot::SavePng(const std::string& path, std::string& error) const {
  if (Width <= 0 || Height <= 0 || Pixels.size() != static_cast<size_t>(Width) * static_cast<size_t>(Height) * 4) {
    error = "nothing was drawn to save as " + path;
    return false;
  }
  std::filesystem::path parent = std::filesystem::path(path).parent_path();
  std::error_code ec;
  // The error code keeps a failure here from throwing; a folder that is still missing then shows
  // up as a failed write below.
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  if (!stbi_write_png(path.c_str(), Width, Height, 4, Pixels.data(), Width * 4)) {
    error = "cannot write the screenshot " + path + " (is the folder writable?)";
    return false;
  }
  return true;
}

}  // namespace app::window
