#pragma once
// FillGeometry: the part of a filled image that shows for a fill amount, as triangles in the
// image's rectangle. Horizontal and vertical fills cut the rectangle straight; radial fills
// sweep an angle proportional to the amount around a pivot and clip the wedge to the rectangle
// exactly (the corners inside the sweep are vertices, so there is no curve to approximate).
//
// Origins: horizontal 0 left, 1 right; vertical 0 bottom, 1 top; radial 90 sweeps around a
// corner: 0 bottom left, 1 top left, 2 top right, 3 bottom right; radial 180 around the middle
// of an edge: 0 bottom, 1 left, 2 top, 3 right; radial 360 around the centre, starting towards
// 0 bottom, 1 right, 2 top, 3 left. Clockwise as seen on the screen.
#include <vector>

#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace app::window {

// Three points per triangle, pixels, y up. Empty for amount <= 0 or an empty rectangle; the
// whole rectangle (two triangles) for amount >= 1.
std::vector<engine::Vector2> FillTriangles(const engine::Rect& rect, engine::FillMethod method, int origin,
                                           bool clockwise, float amount);

}  // namespace app::window
