/*
 * Carries the player from waking up through death to revival or a restart. OnCreate gathers the
 * components and OnStart launches StartNewGame, which keeps the controller blocked while the
 * wake-up animation plays and then shows the panel. DiePlayer blocks the controller again,
 * switches to the death camera and shows the panel after a delay. ReviveUsingLife answers both
 * panels: it spends a life and unblocks the controller, or reloads the game scene when no life is
 * left.
 */
#include "player/player_state.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "flow/data_static.h"
#include "flow/game_over_handler.h"
#include "flow/hard_difficulty_handler.h"
#include "flow/scene_state_controller.h"
#include "interaction/player_visible.h"
#include "player/fps_controller_player.h"
#include "player/player_brain.h"
#include "player/player_damage.h"
#include "ui/settings_button.h"
#include "ui/ui_handler.h"

void PlayerState::Register(engine::ComponentRegistry& registry) {
  registry.Add<PlayerState>("PlayerState")
      .Field("FullLives", &PlayerState::FullLives)
      .Field("GameOverPanel", &PlayerState::GameOverPanel)
      .Field("CameraMain", &PlayerState::CameraMain)
      .Field("CameraDied", &PlayerState::CameraDied)
      .Field("CameraWakeUp", &PlayerState::CameraWakeUp)
      .Field("CameraHide", &PlayerState::CameraHide)
      .Field("_deathAudio", &PlayerState::_deathAudio)
      .Field("_settingsButton", &PlayerState::_settingsButton)
      .Field("_uIHandler", &PlayerState::_uIHandler)
      .State("IsVisiblePlayer", &PlayerState::IsVisiblePlayer)
      .State("IsCanHide", &PlayerState::IsCanHide)
      .State("PlayerDiedState", &PlayerState::PlayerDiedState)
      .State("_startPosition", &PlayerState::_startPosition)
      .State("_fps", &PlayerState::_fps)
      .State("_gameOverHandler", &PlayerState::_gameOverHandler)
      .State("_playerBrain", &PlayerState::_playerBrain)
      .State("_lives", &PlayerState::_lives)
      .State("_animatorWakeUpCamera", &PlayerState::_animatorWakeUpCamera)
      .State("_audioSource", &PlayerState::_audioSource)
      .State("_playerVisible", &PlayerState::_playerVisible)
      .State("_hardDifficultyHandler", &PlayerState::_hardDifficultyHandler)
      .Method("DiePlayer", &PlayerState::DiePlayer)
      .Method("ReviveUsingLife", &PlayerState::ReviveUsingLife)
      .Method("RestartGame", &PlayerState::RestartGame)
      .Method("TogleVisible", &PlayerState::TogleVisible)
      .Method("ResetPlayerState", &PlayerState::ResetPlayerState)
      .Method("DieEffect", &PlayerState::DieEffect);
}

void PlayerState::OnCreate() {
  _fps = GetComponent<FPSControllerPlayer>();
  if (CameraDied) _postEffector = CameraDied->GetComponent<engine::PostEffect>();
  if (GameOverPanel) _gameOverHandler = GameOverPanel->GetComponent<GameOverHandler>();
  _playerBrain = GetComponent<PlayerBrain>();
  if (CameraWakeUp) _animatorWakeUpCamera = CameraWakeUp->GetComponentInParent<engine::Animator>(true);
  if (CameraMain) _playerVisible = CameraMain->GetComponent<PlayerVisible>();
  // Has to come after _fps is set, because the controller is handed to the difficulty handler.
  ComposeDifficulty();
}

void PlayerState::ComposeDifficulty() {
  HardDifficultyHandler* handler = GetComponent<HardDifficultyHandler>();
  if (!handler) {
    _hardDifficultyHandler = nullptr;
    return;
  }
  engine::PostEffect* mainEffect = CameraMain ? CameraMain->GetComponent<engine::PostEffect>() : nullptr;
  engine::PostEffect* hideEffect = CameraHide ? CameraHide->GetComponent<engine::PostEffect>() : nullptr;
  // What is kept is the result of Init, not the handler found above, so later uses test it for
  // null.
  _hardDifficultyHandler = handler->Init(GetComponent<PlayerDamage>(), mainEffect, hideEffect, _fps.Get());
}

void PlayerState::OnStart() {
  // Relies on the controller having fetched its audio source in OnCreate.
  if (_fps) _audioSource = _fps->GetAudioSource();
  // Revival puts the player back at this point.
  _startPosition = GetTransform().Position();
  if (_playerVisible) _playerVisible->StartRayCast();
  PlayerDiedState = false;
  IsVisiblePlayer = true;
  IsCanHide = true;
  StartRoutine(StartNewGame());
  // StartNewGame waits at least one frame before it calls ShowUI, so this hiding comes first.
  if (_uIHandler) _uIHandler->HideUI();
}

engine::SceneObject* PlayerState::WakeUpRig() const {
  // The animator may sit on a parent of the wake-up camera; its object is then the one to switch
  // off and destroy, with the camera's own object as the fallback.
  if (_animatorWakeUpCamera) return &_animatorWakeUpCamera->GetSceneObject();
  return CameraWakeUp ? &CameraWakeUp->GetSceneObject() : nullptr;
}

engine::Routine PlayerState::StartNewGame() {
  // Full lives also mark the wake-up phase: ReviveUsingLife recognises its first call by this
  // value.
  _lives = FullLives;
  if (_fps) _fps->BlockPlayer();
  co_await engine::WaitNextFrame();
  while (_animatorWakeUpCamera) {
    engine::AnimatorStateInfo state = _animatorWakeUpCamera->GetCurrentAnimatorStateInfo(0);
    // Ends when the animator has left the wake-up state or played it through once. Without an
    // animator the loop is skipped and the game goes on after a single frame.
    if (!state.IsName(WAKE_UP_STATE) || state.NormalizedTime >= 1.0f) break;
    co_await engine::WaitNextFrame();
  }
  // The controller is still blocked at this point; ReviveUsingLife releases it.
  if (_gameOverHandler) _gameOverHandler->ShowPanel(_lives, true);
  if (_uIHandler) _uIHandler->ShowUI();
  engine::SceneObject* rig = WakeUpRig();
  if (rig) rig->SetActive(false);
  if (_playerVisible) _playerVisible->StartRayCast();
  if (CameraWakeUp) {
    // The wake-up sound is heard once per game: its data is not kept.
    engine::AudioSource* source = CameraWakeUp->GetComponentInParent<engine::AudioSource>(true);
    if (source && source->Clip) source->Clip->UnloadAudioData();
  }
  // Destroyed last, because the audio source above is looked up through the wake-up camera.
  if (rig) rig->GetEngine().Destroy(rig);
  SetSettingsButtonVisible(true);
}

void PlayerState::SetSettingsButtonVisible(bool visible) {
  if (_settingsButton) _settingsButton->GetSceneObject().SetActive(visible);
}

void PlayerState::SetCameraActive(const engine::Ref<engine::Camera>& camera, bool active) {
  if (camera) camera->GetSceneObject().SetActive(active);
}

void PlayerState::DiePlayer() {
  SetSettingsButtonVisible(false);
  DieEffect();
  if (_playerBrain) _playerBrain->ThrowItemCommand();
  PlayerDiedState = true;
  IsVisiblePlayer = false;
  if (_fps) {
    // A blocked controller reads no touches, so a finger lifted during the death scene would
    // otherwise keep its role after the revival.
    _fps->ClearFingers();
    _fps->BlockPlayer();
  }
  if (_playerVisible) _playerVisible->StopRayCast();
  // The life is not taken here but in ReviveUsingLife, so the panel shows the count from before
  // the loss.
  StartRoutine(CallBackBeforeDie());
}

void PlayerState::DieEffect() {
  if (_audioSource && _deathAudio) _audioSource->PlayOneShot(_deathAudio);
  // The death camera goes on before the main one goes off, so with both set there is no moment
  // without an active camera.
  SetCameraActive(CameraDied, true);
  SetCameraActive(CameraMain, false);
}

engine::Routine PlayerState::CallBackBeforeDie() {
  co_await engine::WaitSeconds(DEATH_PANEL_DELAY);
  if (_gameOverHandler) _gameOverHandler->ShowPanel(_lives, false);
}

void PlayerState::ReviveUsingLife() {
  // With FullLives 3 the wake-up call leaves 2, the next two revivals leave 1 and 0, and the call
  // after the third death restarts the game. Full lives must be tested first, since that call has
  // no death to undo.
  if (_lives == FullLives) {
    // The call that ends the wake-up: day 1 begins.
    --_lives;
    SetCameraActive(CameraMain, true);
  } else if (_lives <= 0) {
    // The controller stays blocked while the game scene loads again.
    RestartGame();
    return;
  } else {
    --_lives;
    SetCameraActive(CameraDied, false);
    SetCameraActive(CameraMain, true);
    SetSettingsButtonVisible(true);
    if (_playerVisible) _playerVisible->StartRayCast();
    PlayerDiedState = false;
    IsVisiblePlayer = true;
    IsCanHide = true;
    if (_fps) {
      // The stored world position is written as the local position: the player object is a root.
      _fps->PortingPlayer(_startPosition, false);
      // Stands a crouched player up although the controller is still blocked, because UnCrounch
      // does not test the block.
      _fps->SetDefaultState();
    }
    // Raised once the flags, cameras and position are restored, so listeners find a living player,
    // but before the controller is released.
    PlayerRevive.Raise();
    if (DataStatic::CurrentDifficulty == DataStatic::DifficultyHard && _hardDifficultyHandler) {
      _hardDifficultyHandler->OnDamageState();
    }
  }
  // Reached after both the wake-up call and a revival.
  if (_fps) _fps->UnBlockPlayer();
}

void PlayerState::RestartGame() {
  // The scene controller is reached only through the game over panel; without it the error is
  // logged and the player stays blocked.
  SceneStateController* controller = _gameOverHandler ? _gameOverHandler->GetSceneStateController() : nullptr;
  if (!controller) {
    engine::LogError("PlayerState at '" + GetSceneObject().GetPath() +
                     "': no SceneStateController reachable through GameOverPanel; the game scene cannot be restarted");
    return;
  }
  controller->isShowedAd = true;
  controller->LoadNextScene(Scenes::SampleScene);
}

HardDifficultyHandler* PlayerState::GetHardDifficultyHandler() const { return _hardDifficultyHandler.Get(); }

// Restores only the flags and the visibility ray cast; lives, position, cameras and the
// controller's block stay as they are.
void PlayerState::ResetPlayerState() {
  if (_playerVisible) _playerVisible->StartRayCast();
  PlayerDiedState = false;
  IsVisiblePlayer = true;
  IsCanHide = true;
}
