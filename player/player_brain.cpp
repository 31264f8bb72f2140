/*
 * Passes commands on: the toggle goes to the bound event list, the throw to the hand found once in
 * OnCreate, or nowhere without one.
 */
#include "player/player_brain.h"

#include "interaction/right_hand.h"

void PlayerBrain::Register(engine::ComponentRegistry& registry) {
  registry.Add<PlayerBrain>("PlayerBrain")
      .Field("PlayerBlockToggle", &PlayerBrain::PlayerBlockToggle)
      .Field("RightHand", &PlayerBrain::RightHand)
      .State("_rightHand", &PlayerBrain::_rightHand)
      .Method("BlockToggle", &PlayerBrain::BlockToggle)
      .Method("ThrowItemCommand", &PlayerBrain::ThrowItemCommand);
}

void PlayerBrain::OnCreate() {
  // The leading :: is needed because the member RightHand hides the class name.
  if (RightHand) _rightHand = RightHand->GetComponent<::RightHand>();
}

void PlayerBrain::BlockToggle() { PlayerBlockToggle.Invoke(); }

void PlayerBrain::ThrowItemCommand() {
  if (_rightHand) _rightHand->ThrowItem();
}
