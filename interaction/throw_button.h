#pragma once
// ThrowButton: the on-screen throw button (and its keyboard key). It hides itself on creation;
// RightHand shows it while an item is held.
#include "engine/core/component_registry.h"
#include "engine/core/ref.h"
#include "ui/button_cotroller.h"

class RightHand;

class ThrowButton : public ButtonCotroller {
 public:
  static void Register(engine::ComponentRegistry& registry);

  ThrowButton() { _hasHide = true; }

  // Hides the button's object.
  void AfterAwake() override;
  // Bound to the button's click: throws the held item, only while the button's own object is
  // active and the game is not paused.
  void Throw();
  void OnKeyPressed() override { Throw(); }

  // Designer-set.
  engine::Ref<RightHand> _rightHand;
};
