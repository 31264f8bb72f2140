/*
 * Passes one registry to the Register function of each game-flow component, so a new component
 * type of this folder needs its include and its call added here. The difficulty assets do not
 * appear because they are not behaviours; scene fields read them through their own codec.
 */
#include "flow/register.h"

#include "flow/difficulty_controller.h"
#include "flow/difficulty_description.h"
#include "flow/difficulty_distributor.h"
#include "flow/difficulty_starter.h"
#include "flow/end_panel.h"
#include "flow/game_over_handler.h"
#include "flow/hard_difficulty_handler.h"
#include "flow/navigator_scene_with_loading.h"
#include "flow/personalized_ad.h"
#include "flow/scene_state_controller.h"
#include "flow/startup_manager.h"

void RegisterFlowComponents(engine::ComponentRegistry& registry) {
  PersonalizedAd::Register(registry);
  NavigatorSceneWithLoading::Register(registry);
  SceneStateController::Register(registry);
  StartupManager::Register(registry);
  DifficultyStarter::Register(registry);
  DifficultyDescription::Register(registry);
  DifficultyController::Register(registry);
  DifficultyDistributor::Register(registry);
  HardDifficultyHandler::Register(registry);
  GameOverHandler::Register(registry);
  EndPanel::Register(registry);
}
