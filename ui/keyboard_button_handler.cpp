/*
 * Ties a button to a key listener: creation runs the derived hook and then subscribes, and
 * destruction takes the subscription back.
 */
#include "ui/keyboard_button_handler.h"

#include "flow/data_static.h"

void KeyBoardButtonHandler::Register(engine::ComponentRegistry& registry) {
  registry.Add<KeyBoardButtonHandler>("KeyBoardButtonHandler")
      .Field("_keyBoardListener", &KeyBoardButtonHandler::_keyBoardListener)
      .Method("OnKeyPressed", &KeyBoardButtonHandler::OnKeyPressed);
}

void KeyBoardButtonHandler::OnCreate() {
  // Runs ahead of the early return, so derived buttons get their hook on touch devices and without
  // a listener too.
  AfterAwake();
  if (DataStatic::IsMobileDevice || !_keyBoardListener) return;
  _keyBoardListener->KeyPressed.Subscribe<KeyBoardButtonHandler>(this, &KeyBoardButtonHandler::OnKeyPressed);
  _subscribedListener = _keyBoardListener;
}

void KeyBoardButtonHandler::OnDestroy() {
  if (_subscribedListener) _subscribedListener->KeyPressed.UnsubscribeAll(this);
}
