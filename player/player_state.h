#pragma once
// PlayerState: the player's days in the game scene — the wake-up at the start of a game, the days
// (lives) left, death, the revival at the starting point, and the restart of the game scene when
// no day is left. Other parts kill the player through DiePlayer and read its flags: dead, visible
// to the enemies, allowed to hide. It switches between the main, death and wake-up cameras and
// hands the panel texts and the advertisement to the GameOverHandler.
//
// With FullLives = N: the wake-up shows N days and starts day 1; death k (k < N) shows N - k days
// and revives the player one day fewer; death N shows the losing text and restarts the game.
//
// The wake-up camera is the Camera in CameraWakeUp; its animator ("WakeUpPlayer" on layer 0) and
// audio source sit on that camera's object or the nearest parent, and that object — the whole
// wake-up rig — is removed when the wake-up is over.
#include <memory>

#include "engine/animation/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_field_codecs.h"
#include "engine/audio/audio_source.h"
#include "engine/core/action.h"
#include "engine/core/behaviour.h"
#include "engine/core/component_registry.h"
#include "engine/core/ref.h"
#include "engine/math/types.h"
#include "engine/render/camera.h"
#include "engine/render/post_effect.h"

class FPSControllerPlayer;
class GameOverHandler;
class HardDifficultyHandler;
class PlayerBrain;
class PlayerVisible;
class SettingsButton;
class UIHandler;

class PlayerState : public engine::Behaviour {
 public:
  static void Register(engine::ComponentRegistry& registry);

  // Animator state of the wake-up, on layer 0 of the wake-up camera's animator.
  static constexpr const char* WAKE_UP_STATE = "WakeUpPlayer";
  // Seconds from a death to the panel with its advertisement.
  static constexpr float DEATH_PANEL_DELAY = 4.0f;

  void OnCreate() override;
  void OnStart() override;

  // The death sequence. It does not test PlayerDiedState: callers do, and a second call while
  // dead starts a second sequence that takes one more day.
  void DiePlayer();
  // Called by the panel when its time is over: starts day 1 after the wake-up, revives the
  // player one day fewer after a death, or restarts the game when no day is left.
  void ReviveUsingLife();
  // Loads the game scene again, with an interstitial.
  void RestartGame();
  // Empty unless the difficulty is hard.
  HardDifficultyHandler* GetHardDifficultyHandler() const;
  void TogleVisible() { IsVisiblePlayer = !IsVisiblePlayer; }
  void ResetPlayerState();
  bool isDied() const { return PlayerDiedState; }
  // The death sound and the switch to the death camera.
  void DieEffect();
  // The hard difficulty's handler, or nothing (its components removed) on the other difficulties.
  void ComposeDifficulty();
  int GetLives() const { return _lives; }

  // Raised after every revival that follows a death.
  engine::Action<> PlayerRevive;
  // Designer-set: days of a game.
  int FullLives = 0;
  // The enemies may see the player.
  bool IsVisiblePlayer = true;
  // Hiding is allowed.
  bool IsCanHide = true;
  // Designer-set: carries the GameOverHandler.
  engine::Ref<engine::SceneObject> GameOverPanel;
  // The player is dead, from death to revival.
  bool PlayerDiedState = false;
  // Designer-set cameras: the view, the one after death (with a post effect), the wake-up
  // animation's, and the one used while hiding (with a post effect).
  engine::Ref<engine::Camera> CameraMain;
  engine::Ref<engine::Camera> CameraDied;
  engine::Ref<engine::Camera> CameraWakeUp;
  engine::Ref<engine::Camera> CameraHide;
  // Designer-set: the death sound; may be empty.
  std::shared_ptr<engine::AudioClip> _deathAudio;
  // Designer-set: the in-game settings button, hidden while dead or waking up.
  engine::Ref<SettingsButton> _settingsButton;
  // Designer-set: the game controls.
  engine::Ref<UIHandler> _uIHandler;

 private:
  engine::Routine StartNewGame();
  engine::Routine CallBackBeforeDie();
  void SetSettingsButtonVisible(bool visible);
  static void SetCameraActive(const engine::Ref<engine::Camera>& camera, bool active);
  // The object of the wake-up rig: the animator's object, else the wake-up camera's.
  engine::SceneObject* WakeUpRig() const;

  engine::Vector3 _startPosition{0.0f, 0.0f, 0.0f};
  engine::Ref<FPSControllerPlayer> _fps;
  engine::Ref<engine::PostEffect> _postEffector;
  engine::Ref<GameOverHandler> _gameOverHandler;
  engine::Ref<PlayerBrain> _playerBrain;
  // Days not yet started.
  int _lives = 0;
  engine::Ref<engine::Animator> _animatorWakeUpCamera;
  engine::Ref<engine::AudioSource> _audioSource;
  engine::Ref<PlayerVisible> _playerVisible;
  engine::Ref<HardDifficultyHandler> _hardDifficultyHandler;
};
