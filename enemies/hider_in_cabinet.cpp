/*
 * Adds two swinging doors to the plain hiding place. HandlerAction lets the base move the player
 * first, then picks the swing from the _playerInner value that the base has just flipped.
 */
#include "enemies/hider_in_cabinet.h"

#include "player/player_state.h"

void HiderInCabinet::Register(engine::ComponentRegistry& registry) {
  registry.Add<HiderInCabinet>("HiderInCabinet")
      .Base<Hide>()
      .Field("_doorLeft", &HiderInCabinet::_doorLeft)
      .Field("_doorRight", &HiderInCabinet::_doorRight)
      .Field("_angleOpen", &HiderInCabinet::_angleOpen)
      .Method("HandlerAction", &HiderInCabinet::HandlerAction)
      .Method("CloseDoor", &HiderInCabinet::CloseDoor)
      .Method("OpenDoor", &HiderInCabinet::OpenDoor);
}

void HiderInCabinet::HandlerAction() {
  Hide::HandlerAction();
  // The base does not report a refusal, so the same permission is tested again; otherwise the
  // doors would swing although _playerInner had not changed.
  if (_playerState && !_playerState->IsCanHide) return;
  if (_playerInner) {
    CloseDoor();
  } else {
    OpenDoor();
  }
}

void HiderInCabinet::CloseDoor() {
  TurnDoor(_doorLeft, _angleOpen);
  TurnDoor(_doorRight, -_angleOpen);
}

void HiderInCabinet::OpenDoor() {
  TurnDoor(_doorLeft, -_angleOpen);
  TurnDoor(_doorRight, _angleOpen);
}

void HiderInCabinet::TurnDoor(const engine::Ref<engine::SceneObject>& door, float degrees) {
  if (door) door->GetTransform().Rotate(engine::Vector3{0.0f, degrees, 0.0f}, engine::Space::Self);
}
