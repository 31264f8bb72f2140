#pragma once
// RectTransform: the 2-D layout of a screen-interface object inside its parent's rectangle:
// anchors (fractions of the parent), a pivot, an offset of the pivot from the anchor point, and a
// size added to the anchored span. Units are canvas units (see Canvas); origin bottom left.
#include "engine/core/behaviour.h"
#include "engine/core/component_registry.h"

namespace engine {

struct Rect {
  float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
  bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
};

class Canvas;

class RectTransform : public Behaviour {
 public:
  static void Register(ComponentRegistry& registry);

  // The rectangle in canvas units, through the parents up to the canvas.
  Rect CanvasRect() const;
  // The rectangle in screen pixels.
  Rect ScreenRect() const;
  // The nearest canvas above (this object included); nullptr when there is none.
  Canvas* GetCanvas() const;

  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition{0.0f, 0.0f};
  Vector2 sizeDelta{100.0f, 100.0f};
};

}  // namespace engine
