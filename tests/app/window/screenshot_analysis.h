#pragma once
// Checks on drawn frames shared by the frontend tests and the screenshot checker: is a picture
// more than one colour, and how many pixels of a rectangle stand out from its background.
#include <cstdint>
#include <string>

#include "app/window/screenshot.h"
#include "engine/ui/rect_transform.h"

namespace testing_support {

struct Rgb {
  int R = 0, G = 0, B = 0;
};

// Reads a PNG the game wrote; false with the reason when it cannot be read.
bool LoadPng(const std::string& path, app::window::Screenshot& out, std::string& error);
// The pixel at (x, y) from the bottom-left corner, clamped into the picture.
Rgb PixelAt(const app::window::Screenshot& shot, int x, int y);
// Mean of the 0..255 brightness over a rectangle (screen pixels, bottom-left origin).
double MeanBrightness(const app::window::Screenshot& shot, const engine::Rect& rect);
bool IsSingleColour(const app::window::Screenshot& shot);
// Pixels inside `rect` whose colour differs from the rectangle's most common colour by more
// than `threshold` in some channel: text drawn over a plain panel or a dark scene stands out.
int CountStandingOut(const app::window::Screenshot& shot, const engine::Rect& rect, int threshold = 48);
// Pixels inside `rect` that differ by more than `threshold` between two pictures of one size.
int CountDifferent(const app::window::Screenshot& a, const app::window::Screenshot& b, const engine::Rect& rect,
                   int threshold = 48);

}  // namespace testing_support
