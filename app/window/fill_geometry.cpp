/*
 * Turns a partly filled rectangle into a list of triangles, three points each, with y pointing up.
 * Straight fills shrink the rectangle from one side, while radial fills build a fan around a pivot
 * and follow the rectangle's outline. FillTriangles settles the empty and full cases first, so the
 * helpers see an amount strictly between 0 and 1 for any partial fill.
 */
#include "app/window/fill_geometry.h"

#include <algorithm>
#include <cmath>

#include "engine/math/math.h"

namespace app::window {
namespace {

using engine::Vector2;

// Two triangles sharing the diagonal from (x0, y0) to (x1, y1), both counterclockwise.
void AddRect(std::vector<Vector2>& out, float x0, float y0, float x1, float y1) {
  out.insert(out.end(), {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y0}, {x1, y1}, {x0, y1}});
}

// Where the ray from `pivot` (inside or on the rectangle) at `angle` radians leaves it.
Vector2 RayToEdge(const engine::Rect& r, Vector2 pivot, float angle) {
  // The nearest edge in the ray's direction wins. For a 4 by 2 rectangle at the origin with pivot
  // (2, 1) and angle 0, t is 2 and the result is (4, 1). The small thresholds avoid dividing by a
  // component close to zero.
  Vector2 d{std::cos(angle), std::sin(angle)};
  float t = 1e30f;
  if (d.x > 1e-7f) t = std::min(t, (r.x + r.width - pivot.x) / d.x);
  if (d.x < -1e-7f) t = std::min(t, (r.x - pivot.x) / d.x);
  if (d.y > 1e-7f) t = std::min(t, (r.y + r.height - pivot.y) / d.y);
  if (d.y < -1e-7f) t = std::min(t, (r.y - pivot.y) / d.y);
  return pivot + d * std::max(t, 0.0f);
}

// Angles are measured counterclockwise from +x. The fan needs a step at each corner inside the
// sweep, since a single triangle across a corner would cut it off.
void AddRadial(std::vector<Vector2>& out, const engine::Rect& r, Vector2 pivot, float startDegrees, float sweepDegrees,
               bool clockwise, float amount) {
  const float sign = clockwise ? -1.0f : 1.0f;  // y up: clockwise is a falling angle
  const float start = startDegrees * engine::math::DEG_TO_RAD;
  const float sweep = sweepDegrees * amount * engine::math::DEG_TO_RAD;
  // Angles along the sweep (0..sweep) at which the boundary bends: the start, the end and the corners.
  std::vector<float> steps{0.0f, sweep};
  const Vector2 corners[4] = {{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
  for (const Vector2& c : corners) {
    Vector2 d = c - pivot;
    // A corner that is the pivot itself, as in Radial90, has no direction.
    if (glm::length(d) < 1e-6f) continue;
    float a = sign * (std::atan2(d.y, d.x) - start);
    a = std::fmod(a, 2.0f * engine::math::PI);
    // Brings the angle into one positive turn from the start. Starting at 270 degrees
    // counterclockwise, a corner at -45 gives -315, then 45, which lies inside a 90 degree sweep.
    if (a < 0.0f) a += 2.0f * engine::math::PI;
    if (a > 0.0f && a < sweep) steps.push_back(a);
  }
  std::sort(steps.begin(), steps.end());
  for (size_t i = 0; i + 1 < steps.size(); ++i) {
    // Skips slivers where two steps coincide, such as a corner lying right at the end of the
    // sweep.
    if (steps[i + 1] - steps[i] < 1e-7f) continue;
    Vector2 a = RayToEdge(r, pivot, start + sign * steps[i]);
    Vector2 b = RayToEdge(r, pivot, start + sign * steps[i + 1]);
    out.insert(out.end(), {pivot, a, b});
  }
}

}  // namespace

std::vector<Vector2> FillTriangles(const engine::Rect& rect, engine::FillMethod method, int origin, bool clockwise,
                                   float amount) {
  std::vector<Vector2> out;
  // Written as a negation so that a NaN amount also gives an empty result.
  if (!(amount > 0.0f) || rect.width <= 0.0f || rect.height <= 0.0f) return out;
  amount = std::min(amount, 1.0f);
  const float x0 = rect.x, y0 = rect.y, x1 = rect.x + rect.width, y1 = rect.y + rect.height;
  // A full fill is the same rectangle for every method, so no fan is needed.
  if (amount >= 1.0f) {
    AddRect(out, x0, y0, x1, y1);
    return out;
  }
  // Wraps any origin into 0..3, negative ones included: 5 becomes 1 and -1 becomes 3.
  const int o = ((origin % 4) + 4) % 4;
  switch (method) {
    case engine::FillMethod::Horizontal:
      // Even origins fill from the left, odd ones from the right.
      if (o % 2 == 0) AddRect(out, x0, y0, x0 + rect.width * amount, y1);
      else AddRect(out, x1 - rect.width * amount, y0, x1, y1);
      break;
    case engine::FillMethod::Vertical:
      if (o % 2 == 0) AddRect(out, x0, y0, x1, y0 + rect.height * amount);
      else AddRect(out, x0, y1 - rect.height * amount, x1, y1);
      break;
    case engine::FillMethod::Radial90: {
      // Around a corner, from one of its edges across the rectangle to the other.
      const Vector2 pivots[4] = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
      // Clockwise starts along the edge that a clockwise turn sweeps into the rectangle.
      const float clockwiseStart[4] = {90.0f, 0.0f, 270.0f, 180.0f};
      // Both directions cover the same quarter from opposite ends. For origin 0, the bottom left
      // corner, clockwise runs from 90 down to 0 and counterclockwise from 0 up to 90; half the
      // amount stops at 45 either way.
      float start = clockwise ? clockwiseStart[o] : clockwiseStart[o] - 90.0f;
      AddRadial(out, rect, pivots[o], start, 90.0f, clockwise, amount);
      break;
    }
    case engine::FillMethod::Radial180: {
      const Vector2 pivots[4] = {{(x0 + x1) * 0.5f, y0}, {x0, (y0 + y1) * 0.5f}, {(x0 + x1) * 0.5f, y1},
                                 {x1, (y0 + y1) * 0.5f}};
      const float clockwiseStart[4] = {0.0f, 270.0f, 180.0f, 90.0f};
      // Here the table values serve the counterclockwise sweep as they are, and clockwise starts
      // half a turn further. Origin 0, the middle of the bottom edge, runs from 0 to 180 or from
      // 180 back to 0.
      float start = clockwise ? clockwiseStart[o] + 180.0f : clockwiseStart[o];
      AddRadial(out, rect, pivots[o], start, 180.0f, clockwise, amount);
      break;
    }
    case engine::FillMethod::Radial360: {
      // Origins 0 to 3 start at the bottom, right, top and left. A full turn has the same start in
      // both directions, so only the sign of the sweep differs.
      const float starts[4] = {270.0f, 0.0f, 90.0f, 180.0f};
      AddRadial(out, rect, {(x0 + x1) * 0.5f, (y0 + y1) * 0.5f}, starts[o], 360.0f, clockwise, amount);
      break;
    }
  }
  return out;
}

}  // namespace app::window
