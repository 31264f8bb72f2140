#pragma once
// HandButton: the on-screen hand button (and its keyboard key). It is shown and hidden by the
// targeting ray; pressing it runs PlayerVisible::RunActivePlayer.
#include "engine/core/component_registry.h"
#include "engine/core/ref.h"
#include "ui/keyboard_button_handler.h"

class PlayerVisible;

class HandButton : public KeyBoardButtonHandler {
 public:
  static void Register(engine::ComponentRegistry& registry);

  // Bound to the button's click.
  void TakeIt();
  // The key acts only while the button's own object is active and the game is not paused.
  void OnKeyPressed() override;

  // Designer-set.
  engine::Ref<PlayerVisible> _playerVisible;
};
