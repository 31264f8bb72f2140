/*
 * Shows and hides the canvas on the same object and reports each such call through
 * CanvasDisplayChange. HideCanvasDependOnState saves the visible state in _PreState before hiding,
 * and RestoreVisiblePreState reads it later. That restore enables the canvas directly, so
 * subscribers hear of the hide but not of the restore.
 */
#include "ui/canvas_ui_group.h"

void CanvasUIGroup::Register(engine::ComponentRegistry& registry) {
  registry.Add<CanvasUIGroup>("CanvasUIGroup")
      .State("_PreState", &CanvasUIGroup::_PreState)
      .Getter("IsShowedElement", [](const CanvasUIGroup& g) {
        // The group is const here, so the lookup goes past GetCanvas, which writes its cache.
        const engine::Canvas* canvas = g.GetComponent<engine::Canvas>();
        return engine::Value(canvas && canvas->IsEnabled());
      })
      .Method("HideElement", &CanvasUIGroup::HideElement)
      .Method("ShowElement", &CanvasUIGroup::ShowElement)
      .Method("HideCanvasDependOnState", &CanvasUIGroup::HideCanvasDependOnState)
      .Method("IsShowedElement", &CanvasUIGroup::IsShowedElement)
      .Method("RestoreVisiblePreState", &CanvasUIGroup::RestoreVisiblePreState);
}

engine::Canvas* CanvasUIGroup::GetCanvas() {
  // The flag also records a failed lookup, so a canvas added after the first call is not found.
  if (!_canvasLookedUp) {
    _canvas = GetComponent<engine::Canvas>();
    _canvasLookedUp = true;
  }
  return _canvas.Get();
}

void CanvasUIGroup::HideElement() {
  if (engine::Canvas* canvas = GetCanvas()) canvas->SetEnabled(false);
  // Raised even when there is no canvas or it was already disabled.
  CanvasDisplayChange.Raise(false);
}

void CanvasUIGroup::ShowElement() {
  if (engine::Canvas* canvas = GetCanvas()) canvas->SetEnabled(true);
  CanvasDisplayChange.Raise(true);
}

void CanvasUIGroup::HideCanvasDependOnState() {
  _PreState = IsShowedElement();
  HideElement();
}

bool CanvasUIGroup::IsShowedElement() {
  engine::Canvas* canvas = GetCanvas();
  return canvas && canvas->IsEnabled();
}

void CanvasUIGroup::RestoreVisiblePreState() {
  if (!_PreState) return;
  if (engine::Canvas* canvas = GetCanvas()) canvas->SetEnabled(true);
}
