#pragma once
// KeyBoardButtonHandler: the base of on-screen buttons that can also have a keyboard key. With a
// keyboard, the button's OnKeyPressed is subscribed to its listener's KeyPressed on creation and
// unsubscribed when the button goes; on a touch device the listeners remove themselves and nothing
// is subscribed.
#include "engine/core/behaviour.h"
#include "engine/core/component_registry.h"
#include "engine/core/ref.h"
#include "ui/keyboard_listener.h"

class KeyBoardButtonHandler : public engine::Behaviour {
 public:
  static void Register(engine::ComponentRegistry& registry);

  void OnCreate() override;
  void OnDestroy() override;

  // Creation hook of the derived buttons; empty here.
  virtual void AfterAwake() {}
  // What the button does for its key.
  virtual void OnKeyPressed() = 0;

  // Designer-set: the key of this button.
  engine::Ref<KeyBoardListener> _keyBoardListener;

 private:
  // The listener the key was subscribed on, so that the subscription is removed from that one.
  engine::Ref<KeyBoardListener> _subscribedListener;
};
