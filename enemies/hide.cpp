/*
 * Switches the player between outside and hidden by moving one camera object between two parents.
 * HandlerAction is the entry: it checks the player's permission, runs GoIn or ComeOut according to
 * _playerInner, then flips that flag. GoIn saves the camera position that ComeOut restores, so the
 * two must alternate.
 */
#include "enemies/hide.h"

#include <string>

#include "flow/data_static.h"
#include "player/player_brain.h"
#include "player/player_state.h"
#include "ui/message_helper.h"

void Hide::Register(engine::ComponentRegistry& registry) {
  registry.Add<Hide>("Hide")
      .Field("OpenEvent", &Hide::OpenEvent)
      .Field("Player", &Hide::Player)
      .Field("InnerViewCamera", &Hide::InnerViewCamera)
      .Field("InnerPlayerPositoin", &Hide::InnerPlayerPositoin)
      .Field("HiderCanvasElements", &Hide::HiderCanvasElements)
      .State("IsBlockedAction", &Hide::IsBlockedAction)
      .State("_audioSource", &Hide::_audioSource)
      .State("_cameraTransform", &Hide::_cameraTransform)
      .State("_playerbrain", &Hide::_playerbrain)
      .State("_playerState", &Hide::_playerState)
      .State("_playerInner", &Hide::_playerInner)
      .State("_playerPosition", &Hide::_playerPosition)
      .Method("HandlerAction", &Hide::HandlerAction);
}

void Hide::OnCreate() {
  if (Player) {
    _playerState = Player->GetComponent<PlayerState>();
    _playerbrain = Player->GetComponent<PlayerBrain>();
  }
  _audioSource = GetComponent<engine::AudioSource>();
  _cameraTransform = InnerViewCamera;
  // Runs last, so that an override finds the player's components, the audio source and the camera
  // reference already filled in.
  LateAwake();
}

void Hide::HandlerAction() {
  if (_playerState && !_playerState->IsCanHide) {
    if (MessageHelper::instance) MessageHelper::instance->ShowHelperText(std::string(DataStatic::PLAYER_SAW));
    return;
  }
  if (_playerInner) {
    ComeOut();
  } else {
    GoIn();
  }
  // Flipped after the move, so listeners of OpenEvent run while the old value still stands; a
  // refused attempt returns earlier and leaves it alone.
  _playerInner = !_playerInner;
}

void Hide::ComeOut() {
  if (InnerViewCamera) InnerViewCamera->SetActive(false);
  if (_cameraTransform && Player) {
    engine::Transform& camera = _cameraTransform->GetTransform();
    camera.SetParent(&Player->GetTransform(), /*keepWorld=*/false);
    camera.SetLocalPosition(_playerPosition);
  }
  if (_playerbrain) _playerbrain->BlockToggle();
  if (HiderCanvasElements) HiderCanvasElements->SetActive(true);
  OpenEvent.Invoke();
}

void Hide::GoIn() {
  // Must be read before SetParent below: afterwards the local position is relative to this place,
  // and ComeOut would put the camera at a wrong spot under the player.
  if (_cameraTransform) _playerPosition = _cameraTransform->GetTransform().LocalPosition();
  if (_playerbrain) _playerbrain->BlockToggle();
  OpenEvent.Invoke();
  if (_cameraTransform) {
    // The camera's local rotation now counts inside the hiding place.
    engine::Transform& camera = _cameraTransform->GetTransform();
    camera.SetParent(&GetTransform(), /*keepWorld=*/false);
    camera.SetLocalPosition(InnerPlayerPositoin);
  }
  if (HiderCanvasElements) HiderCanvasElements->SetActive(false);
  if (InnerViewCamera) InnerViewCamera->SetActive(true);
}
