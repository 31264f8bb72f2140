#pragma once
// ButtonCotroller: an on-screen button that event lists hide and restore: the first toggle
// remembers whether the button was active and hides it, the next one restores that state, so a
// button that was inactive before the hide stays inactive after the restore.
#include "engine/core/component_registry.h"
#include "ui/keyboard_button_handler.h"

class ButtonCotroller : public KeyBoardButtonHandler {
 public:
  static void Register(engine::ComponentRegistry& registry);

  void ToggleActivateButton();
  // A plain hide-and-restore button has no key action of its own; derived buttons give it one.
  void OnKeyPressed() override {}

  // The next toggle hides.
  bool _hasHide = true;
  // The active state to restore.
  bool _needState = false;
};
