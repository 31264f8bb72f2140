/*
 * Frees and shows the cursor when the menu starts; without a current input object the cursor stays
 * as it was.
 */
#include "ui/main_menu_canvas_ui_group.h"

#include "engine/input/input.h"

void MainMenuCanvasUIGroup::Register(engine::ComponentRegistry& registry) {
  registry.Add<MainMenuCanvasUIGroup>("MainMenuCanvasUIGroup").Base<CanvasUIGroup>();
}

void MainMenuCanvasUIGroup::OnStart() {
  engine::Input* input = engine::Input::Current();
  if (!input) return;
  input->SetCursorLocked(false);
  input->SetCursorVisible(true);
}
