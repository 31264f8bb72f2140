#pragma once
// MainMenuCanvasUIGroup: the main menu's canvas group; the menu is used with a free, visible cursor.
#include "engine/core/component_registry.h"
#include "ui/canvas_ui_group.h"

class MainMenuCanvasUIGroup : public CanvasUIGroup {
 public:
  static void Register(engine::ComponentRegistry& registry);

  // Unlocks the cursor and makes it visible.
  void OnStart() override;
};
