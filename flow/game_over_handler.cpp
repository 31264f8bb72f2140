/*
 * Runs the pause between two days. ShowPanel sets the text, then either shows the panel directly
 * or puts up the loading panel and starts an advertisement, whose end arrives through
 * FinishAdEvent. Both paths start UnShowPanel, which waits, revives the player and hides the
 * panel. The references looked up in OnCreate are tested before use, so a scene without the enemy
 * still gets through the sequence.
 */
#include "flow/game_over_handler.h"

#include "ads/interstitial_controller.h"
#include "engine/core/log.h"
#include "flow/scene_state_controller.h"
#include "localization/localization_manager.h"
#include "player/player_state.h"

void GameOverHandler::Register(engine::ComponentRegistry& registry) {
  registry.Add<GameOverHandler>("GameOverHandler")
      .Field("_panelGameOver", &GameOverHandler::_panelGameOver)
      .Field("_panelSceneController", &GameOverHandler::_panelSceneController)
      .Field("_player", &GameOverHandler::_player)
      .Field("_txtMessageStatus", &GameOverHandler::_txtMessageStatus)
      .Field("VelkaGO", &GameOverHandler::VelkaGO)
      .State("_countLives", &GameOverHandler::_countLives)
      .State("_interstitialController", &GameOverHandler::_interstitialController)
      .State("_stateController", &GameOverHandler::_stateController)
      .State("_playerState", &GameOverHandler::_playerState)
      .State("_velkaComponent", &GameOverHandler::_velkaComponent)
      .Method("ShowPanelWithoutAd", &GameOverHandler::ShowPanelWithoutAd)
      .Method("ShowInfoStateInTheGame", &GameOverHandler::ShowInfoStateInTheGame)
      .Method("FinishAdEvent", &GameOverHandler::FinishAdEvent)
      .Method("HidePaneGameOver", &GameOverHandler::HidePaneGameOver);
}

void GameOverHandler::OnCreate() {
  if (_player) _playerState = _player->GetComponent<PlayerState>();
  if (_panelSceneController) _stateController = _panelSceneController->GetComponent<SceneStateController>();
  if (VelkaGO) {
    // Matches by registered type name, so the enemy's class need not be included here; the first
    // match is kept.
    for (const auto& component : VelkaGO->Components()) {
      const engine::ComponentTypeInfo* info = component->GetTypeInfo();
      if (info && info->IsA(VELKA_TYPE)) {
        _velkaComponent = component.get();
        break;
      }
    }
  }
}

std::string GameOverHandler::StatusText(int lives) {
  if (!LocalizationManager::instance) return {};
  const LocalizationManager& texts = *LocalizationManager::instance;
  // Zero or less gives the losing text and 1 the last-day text; 3 gives "3 " followed by the
  // localized days text.
  if (lives < 1) return texts.GetLocalizedValue(YOU_LOSE);
  if (lives == 1) return texts.GetLocalizedValue(LAST_DAY_ESCAPE);
  return std::to_string(lives) + " " + texts.GetLocalizedValue(DAYS_ESCAPE);
}

void GameOverHandler::ShowPanel(int lives, bool withoutAd) {
  _countLives = lives;
  // Without a text service the panel keeps whatever it showed.
  if (LocalizationManager::instance && _txtMessageStatus) _txtMessageStatus->text = StatusText(lives);
  if (withoutAd) {
    ShowPanelWithoutAd();
    return;
  }
  // Goes up before the advertisement starts; ShowInfoStateInTheGame takes it down again.
  if (_stateController) _stateController->ShowSipmleLoading();
  _interstitialController = _stateController ? _stateController->GetInterstitialController() : nullptr;
  if (_interstitialController) {
    // Registered before ShowAd, so that an episode ending within that call already finds its
    // callback.
    _interstitialController->RegisterCallBack(this);
    _interstitialController->ShowAd();
    return;
  }
  // With no interstitial controller the panel follows at once, so the revival does not depend on
  // an advertisement.
  ShowInfoStateInTheGame();
}

void GameOverHandler::FinishAdEvent() { ShowInfoStateInTheGame(); }

void GameOverHandler::ShowPanelWithoutAd() {
  if (_panelGameOver) _panelGameOver->SetActive(true);
  // This path only starts the wait: it neither resets the enemy nor requests another
  // advertisement.
  StartRoutine(UnShowPanel());
}

void GameOverHandler::ShowInfoStateInTheGame() {
  if (_stateController) _stateController->HideSimpleLoading();
  if (_panelGameOver) _panelGameOver->SetActive(true);
  // The reset is called before the wait starts, so it comes ahead of the player's revival.
  RespawnVelka();
  HidePaneGameOver();
}

// The panel is still visible when this returns; UnShowPanel hides it after the wait.
void GameOverHandler::HidePaneGameOver() {
  StartRoutine(UnShowPanel());
  // The next death then has an advertisement ready.
  if (_interstitialController) _interstitialController->RequestInterstitial();
}

SceneStateController* GameOverHandler::GetSceneStateController() const { return _stateController.Get(); }

engine::Routine GameOverHandler::UnShowPanel() {
  co_await engine::WaitSeconds(PANEL_SECONDS);
  // The player is revived first, so the panel is still up while ReviveUsingLife runs.
  if (_playerState) _playerState->ReviveUsingLife();
  if (_panelGameOver) _panelGameOver->SetActive(false);
}

// The enemy is reached through its registered type and method, so that game flow does not link
// the enemies' library, which itself builds on the player and on this folder.
void GameOverHandler::RespawnVelka() {
  if (!_velkaComponent) return;
  const engine::ComponentTypeInfo* info = _velkaComponent->GetTypeInfo();
  // An enemy without type information is handled like one without the method: a warning is logged
  // and the sequence goes on without the reset.
  const engine::MethodInfo* method = info ? info->FindMethod(RESPAWN_METHOD) : nullptr;
  if (!method) {
    engine::LogWarning("GameOverHandler at '" + GetSceneObject().GetPath() + "': the enemy on VelkaGO has no " +
                       RESPAWN_METHOD + " method; she is not reset");
    return;
  }
  method->invoke(*_velkaComponent, engine::Value());
}
