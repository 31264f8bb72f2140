#pragma once
// CanvasUIGroup: a canvas that event lists can hide and show again, raising CanvasDisplayChange,
// and that can remember whether it was shown before a hide so that a restore brings back only a
// canvas that was visible.
#include "engine/core/action.h"
#include "engine/core/behaviour.h"
#include "engine/core/component_registry.h"
#include "engine/core/ref.h"
#include "engine/ui/canvas.h"
#include "ui/i_canvas_with_cursor.h"

class CanvasUIGroup : public engine::Behaviour, public ICanvasWithCursor {
 public:
  static void Register(engine::ComponentRegistry& registry);

  engine::Action<bool>& GetCanvasDisplayChange() override { return CanvasDisplayChange; }

  // The canvas on its own object, looked up on first use; null when there is none.
  engine::Canvas* GetCanvas();
  // Disable / enable the canvas, then raise CanvasDisplayChange with false / true.
  void HideElement();
  void ShowElement();
  // Remembers whether the canvas is enabled, then hides it.
  void HideCanvasDependOnState();
  bool IsShowedElement();
  // Enables the canvas when it was enabled before the last HideCanvasDependOnState; raises nothing.
  void RestoreVisiblePreState();

  engine::Action<bool> CanvasDisplayChange;

 private:
  engine::Ref<engine::Canvas> _canvas;
  bool _canvasLookedUp = false;
  bool _PreState = false;
};
