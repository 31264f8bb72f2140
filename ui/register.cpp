/*
 * Adds the interface component types to one registry by calling their Register methods in a fixed
 * order. A type that names a base while registering comes after that base. A new interface
 * component needs its call here as well as its own Register method.
 */
#include "ui/register.h"

#include "ui/button_cotroller.h"
#include "ui/button_interactive.h"
#include "ui/canvas_ui_group.h"
#include "ui/change_button_img.h"
#include "ui/debug_text_for_delete_prod.h"
#include "ui/keyboard_button_handler.h"
#include "ui/keyboard_listener.h"
#include "ui/main_menu_canvas_ui_group.h"
#include "ui/message_helper.h"
#include "ui/mobile_back_button.h"
#include "ui/pause_game.h"
#include "ui/player_controller.h"
#include "ui/settings_button.h"
#include "ui/ui_handler.h"

void RegisterGameUiComponents(engine::ComponentRegistry& registry) {
  KeyBoardListener::Register(registry);
  // Bases before the buttons that derive from them.
  KeyBoardButtonHandler::Register(registry);
  ButtonCotroller::Register(registry);
  ChangeButtonImg::Register(registry);
  SettingsButton::Register(registry);
  PauseGame::Register(registry);
  PlayerController::Register(registry);
  MobileBackButton::Register(registry);
  // Has to stay ahead of MainMenuCanvasUIGroup, which names CanvasUIGroup as its base.
  CanvasUIGroup::Register(registry);
  MainMenuCanvasUIGroup::Register(registry);
  ButtonInteractive::Register(registry);
  UIHandler::Register(registry);
  MessageHelper::Register(registry);
  DebugTextForDeleteProd::Register(registry);
}
