#pragma once
// GameOverHandler: the panel between two days. After the wake-up it shows how many days the
// player has to escape; after every death it first shows an interstitial behind the simple
// loading panel, then the days left (or the losing text), puts the old-woman enemy back at her
// respawn point, and 3 s later hands back to PlayerState, which revives the player or restarts
// the game.
//
// It sits on an object that is active when the scene starts (its lookups run on creation);
// `_panelGameOver` is the visible panel, usually a child that starts hidden.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/component_registry.h"
#include "engine/core/ref.h"
#include "engine/ui/graphic.h"
#include "flow/i_end_ads_handler.h"

class InterstitialController;
class PlayerState;
class SceneStateController;

class GameOverHandler : public engine::Behaviour, public IEndAdsHandler {
 public:
  static void Register(engine::ComponentRegistry& registry);

  // Seconds the panel stays before the revival.
  static constexpr float PANEL_SECONDS = 3.0f;
  // Text keys of the panel.
  static constexpr const char* YOU_LOSE = "you_lose";
  static constexpr const char* LAST_DAY_ESCAPE = "last_day_escape";
  static constexpr const char* DAYS_ESCAPE = "days_escape";
  // Registered type and method of the old-woman enemy that the panel resets after a death.
  static constexpr const char* VELKA_TYPE = "Velka";
  static constexpr const char* RESPAWN_METHOD = "RespawnEnemy";

  void OnCreate() override;

  // Shows the panel for `lives` days: at once when `withoutAd`, otherwise after an interstitial.
  // In both cases PlayerState::ReviveUsingLife runs once, PANEL_SECONDS after the panel shows.
  void ShowPanel(int lives, bool withoutAd);
  // The end of the interstitial episode started by ShowPanel.
  void FinishAdEvent() override;
  void ShowPanelWithoutAd();
  // The panel after the advertisement: loading panel off, days panel on, enemy reset.
  void ShowInfoStateInTheGame();
  // Starts the panel's 3 s and asks for the next interstitial.
  void HidePaneGameOver();
  SceneStateController* GetSceneStateController() const;

  // The panel's text for `lives` days; empty when there is no text service.
  static std::string StatusText(int lives);

  // Designer-set: the panel shown between days.
  engine::Ref<engine::SceneObject> _panelGameOver;
  // Designer-set: carries the scene's SceneStateController.
  engine::Ref<engine::SceneObject> _panelSceneController;
  // Designer-set: carries PlayerState.
  engine::Ref<engine::SceneObject> _player;
  // Designer-set: the days text of the panel.
  engine::Ref<engine::Text> _txtMessageStatus;
  // Designer-set: carries the old-woman enemy; may be empty in scenes without her.
  engine::Ref<engine::SceneObject> VelkaGO;

  // The last days value shown.
  int _countLives = 0;

 private:
  engine::Routine UnShowPanel();
  void RespawnVelka();

  engine::Ref<InterstitialController> _interstitialController;
  engine::Ref<SceneStateController> _stateController;
  engine::Ref<PlayerState> _playerState;
  engine::Ref<engine::Component> _velkaComponent;
};
