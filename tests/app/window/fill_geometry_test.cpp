/*
 * Checks the triangles that draw partly filled images by their total area and centre of mass
 * instead of their exact vertices, so the geometry may be split up in different ways and still
 * pass. One test runs a table of fill methods, origins and directions on a square; the other
 * sweeps a radial fill over a wide rectangle. Both rely on Measure, which counts an overlap twice,
 * so overlapping triangles would show up as too much area.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/window/fill_geometry.h"

namespace {

using app::window::FillTriangles;
using engine::FillMethod;
using engine::Vector2;

struct Shape {
  float Area = 0.0f;
  Vector2 Centroid{0.0f};
};

// Reads the list as separate triangles, three points each. An empty list gives zero area and a
// zero centroid.
Shape Measure(const std::vector<Vector2>& t) {
  Shape s;
  for (size_t i = 0; i + 2 < t.size(); i += 3) {
    // Half the cross product of two edges; the absolute value makes the winding order irrelevant.
    float a = std::abs((t[i + 1].x - t[i].x) * (t[i + 2].y - t[i].y) - (t[i + 2].x - t[i].x) * (t[i + 1].y - t[i].y)) * 0.5f;
    s.Area += a;
    // Each triangle's centre is weighted by its area, and the sum is divided by the total area
    // after the loop.
    s.Centroid += (t[i] + t[i + 1] + t[i + 2]) / 3.0f * a;
  }
  if (s.Area > 0) s.Centroid /= s.Area;
  return s;
}

struct FillCase {
  const char* Name;
  FillMethod Method;
  int Origin;
  bool Clockwise;
  float Amount;
  float AreaFraction;
  Vector2 Centroid;  // in fractions of the rectangle, (0.5, 0.5) is the centre
};

TEST(FillGeometryTest, FillsCoverTheirShareOfTheRectangleOnTheRightSide) {
  const engine::Rect rect{100, 50, 200, 200};
  // The expected centre tells which side is filled. A horizontal fill of 0.3 from the left spans 0
  // to 0.3, so its centre is at x = 0.15; from the right it spans 0.7 to 1, giving 0.85. Half of a
  // radial 90 fill is a triangle: corners (0, 0), (0, 1) and (1, 1) average to (1/3, 2/3).
  const FillCase cases[] = {
      {"empty", FillMethod::Radial360, 0, true, 0.0f, 0.0f, {0, 0}},
      {"full", FillMethod::Radial360, 0, true, 1.0f, 1.0f, {0.5f, 0.5f}},
      {"horizontal from left", FillMethod::Horizontal, 0, true, 0.3f, 0.3f, {0.15f, 0.5f}},
      {"horizontal from right", FillMethod::Horizontal, 1, true, 0.3f, 0.3f, {0.85f, 0.5f}},
      {"vertical from bottom", FillMethod::Vertical, 0, true, 0.25f, 0.25f, {0.5f, 0.125f}},
      {"vertical from top", FillMethod::Vertical, 1, true, 0.25f, 0.25f, {0.5f, 0.875f}},
      // From the bottom, clockwise on screen turns towards the left.
      {"radial 360 quarter clockwise", FillMethod::Radial360, 0, true, 0.25f, 0.25f, {0.25f, 0.25f}},
      {"radial 360 quarter anticlockwise", FillMethod::Radial360, 0, false, 0.25f, 0.25f, {0.75f, 0.25f}},
      {"radial 360 half from the top", FillMethod::Radial360, 2, true, 0.5f, 0.5f, {0.75f, 0.5f}},
      {"radial 180 half from the bottom", FillMethod::Radial180, 0, true, 0.5f, 0.5f, {0.25f, 0.5f}},
      // Clockwise around the bottom-left corner starts up its left edge.
      {"radial 90 half around bottom left", FillMethod::Radial90, 0, true, 0.5f, 0.5f, {1 / 3.0f, 2 / 3.0f}},
      {"radial 90 half around top right", FillMethod::Radial90, 2, true, 0.5f, 0.5f, {2 / 3.0f, 1 / 3.0f}},
      {"radial 90 half around top right anticlockwise", FillMethod::Radial90, 2, false, 0.5f, 0.5f, {1 / 3.0f, 2 / 3.0f}},
  };
  for (const FillCase& c : cases) {
    Shape s = Measure(FillTriangles(rect, c.Method, c.Origin, c.Clockwise, c.Amount));
    EXPECT_NEAR(s.Area / (rect.width * rect.height), c.AreaFraction, 1e-3f) << c.Name;
    // An empty fill has no centre to compare.
    if (c.AreaFraction > 0) {
      EXPECT_NEAR((s.Centroid.x - rect.x) / rect.width, c.Centroid.x, 0.01f) << c.Name;
      EXPECT_NEAR((s.Centroid.y - rect.y) / rect.height, c.Centroid.y, 0.01f) << c.Name;
    }
  }
}

TEST(FillGeometryTest, RadialFillGrowsWithTheAmountAndStaysInsideTheRectangle) {
  const engine::Rect rect{0, 0, 300, 100};
  // Below any possible area, so the first amount passes as long as its area is not negative.
  float previous = -1.0f;
  for (float amount = 0.05f; amount < 1.0f; amount += 0.05f) {
    std::vector<Vector2> t = FillTriangles(rect, FillMethod::Radial360, 1, true, amount);
    for (const Vector2& p : t) {
      EXPECT_GE(p.x, -1e-3f);
      EXPECT_LE(p.x, 300.001f);
      EXPECT_GE(p.y, -1e-3f);
      EXPECT_LE(p.y, 100.001f);
    }
    float area = Measure(t).Area;
    EXPECT_GT(area, previous) << amount;
    previous = area;
  }
}

}  // namespace
