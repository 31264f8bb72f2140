/*
 * Turns PNG files into RGBA screenshots and measures colour and brightness over them for tests.
 * The rectangle measurements first go through Clip, which gives whole-pixel bounds inside the
 * picture, and then read pixels with PixelFromBottom, so y counts up from the bottom row. Colour
 * counts share the per-channel test in Differs, and alpha plays no part in the results. Nothing is
 * kept between calls.
 */
#include "tests/app/window/screenshot_analysis.h"

#include <algorithm>
#include <cstdlib>
#include <map>

#include <stb_image.h>

namespace testing_support {
namespace {

struct Span {
  int X0, Y0, X1, Y1;  // half-open
};

// The casts drop fractions, so x 10.6 with width 5 covers columns 10 to 14. Clamping keeps the
// loops inside the picture: x -20 with width 50 becomes 0 to 30, and a rectangle wholly outside
// becomes an empty span.
Span Clip(const app::window::Screenshot& shot, const engine::Rect& r) {
  Span s{static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.x + r.width), static_cast<int>(r.y + r.height)};
  s.X0 = std::clamp(s.X0, 0, shot.Width);
  s.X1 = std::clamp(s.X1, 0, shot.Width);
  s.Y0 = std::clamp(s.Y0, 0, shot.Height);
  s.Y1 = std::clamp(s.Y1, 0, shot.Height);
  return s;
}

// One channel over the threshold is enough, and a gap equal to the threshold does not count. The
// bytes are promoted to int before subtraction, so a negative gap does not wrap.
bool Differs(const uint8_t* a, const uint8_t* b, int threshold) {
  return std::abs(a[0] - b[0]) > threshold || std::abs(a[1] - b[1]) > threshold || std::abs(a[2] - b[2]) > threshold;
}

}  // namespace

bool LoadPng(const std::string& path, app::window::Screenshot& out, std::string& error) {
  int w = 0, h = 0, channels = 0;
  // The last argument makes stb expand any file to four channels, which the size computed for the
  // copy below relies on.
  unsigned char* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
  if (!pixels) {
    error = "cannot read " + path + ": " + stbi_failure_reason();
    return false;
  }
  out.Width = w;
  out.Height = h;
  out.Pixels.assign(pixels, pixels + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  stbi_image_free(pixels);
  return true;
}

Rgb PixelAt(const app::window::Screenshot& shot, int x, int y) {
  // Needs a picture of at least one pixel each way; with a zero size the upper bound of clamp
  // would fall below the lower one.
  const uint8_t* p = shot.PixelFromBottom(std::clamp(x, 0, shot.Width - 1), std::clamp(y, 0, shot.Height - 1));
  return {p[0], p[1], p[2]};
}

double MeanBrightness(const app::window::Screenshot& shot, const engine::Rect& rect) {
  Span s = Clip(shot, rect);
  double sum = 0.0;
  long count = 0;
  for (int y = s.Y0; y < s.Y1; ++y) {
    for (int x = s.X0; x < s.X1; ++x) {
      const uint8_t* p = shot.PixelFromBottom(x, y);
      // The weights add up to 1, so white gives 255 and pure green about 182.
      sum += 0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2];
      ++count;
    }
  }
  // An empty span gives 0, the same as a black area, instead of dividing by zero.
  return count ? sum / static_cast<double>(count) : 0.0;
}

bool IsSingleColour(const app::window::Screenshot& shot) {
  // Compares later pixels with the first one, so a picture of one pixel or none counts as a single
  // colour.
  for (size_t i = 4; i + 3 < shot.Pixels.size(); i += 4) {
    if (shot.Pixels[i] != shot.Pixels[0] || shot.Pixels[i + 1] != shot.Pixels[1] || shot.Pixels[i + 2] != shot.Pixels[2]) {
      return false;
    }
  }
  return true;
}

int CountStandingOut(const app::window::Screenshot& shot, const engine::Rect& rect, int threshold) {
  Span s = Clip(shot, rect);
  std::map<uint32_t, int> histogram;
  for (int y = s.Y0; y < s.Y1; ++y) {
    for (int x = s.X0; x < s.X1; ++x) {
      const uint8_t* p = shot.PixelFromBottom(x, y);
      ++histogram[(static_cast<uint32_t>(p[0]) << 16) | (static_cast<uint32_t>(p[1]) << 8) | p[2]];
    }
  }
  if (histogram.empty()) return 0;
  // The map is ordered by packed colour and max_element keeps the first maximum, so a tie goes to
  // the smallest RGB value. If text covers more pixels than any one background shade, the text
  // colour is taken as the background.
  uint32_t background =
      std::max_element(histogram.begin(), histogram.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
  const uint8_t bg[3] = {static_cast<uint8_t>(background >> 16), static_cast<uint8_t>(background >> 8),
                         static_cast<uint8_t>(background)};
  int count = 0;
  for (int y = s.Y0; y < s.Y1; ++y) {
    for (int x = s.X0; x < s.X1; ++x) count += Differs(shot.PixelFromBottom(x, y), bg, threshold) ? 1 : 0;
  }
  return count;
}

int CountDifferent(const app::window::Screenshot& a, const app::window::Screenshot& b, const engine::Rect& rect,
                   int threshold) {
  // The sizes must match because one span indexes both pictures; -1 keeps a mismatch apart from 0,
  // which means no pixel differs.
  if (a.Width != b.Width || a.Height != b.Height) return -1;
  Span s = Clip(a, rect);
  int count = 0;
  for (int y = s.Y0; y < s.Y1; ++y) {
    for (int x = s.X0; x < s.X1; ++x) count += Differs(a.PixelFromBottom(x, y), b.PixelFromBottom(x, y), threshold) ? 1 : 0;
  }
  return count;
}

}  // namespace testing_support
