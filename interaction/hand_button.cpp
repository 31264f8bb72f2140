/*
 * Sends both the click and the key to TakeIt; the key path tests the button's state and the time
 * scale itself, because a key press needs no visible button.
 */
#include "interaction/hand_button.h"

#include "engine/core/time.h"
#include "interaction/player_visible.h"

void HandButton::Register(engine::ComponentRegistry& registry) {
  registry.Add<HandButton>("HandButton")
      .Base<KeyBoardButtonHandler>()
      .Field("_playerVisible", &HandButton::_playerVisible)
      .Method("TakeIt", &HandButton::TakeIt);
}

void HandButton::TakeIt() {
  if (_playerVisible) _playerVisible->RunActivePlayer();
}

void HandButton::OnKeyPressed() {
  if (GetSceneObject().ActiveSelf() && engine::Time::TimeScale() > 0.0f) TakeIt();
}
