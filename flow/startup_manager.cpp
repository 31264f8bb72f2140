/*
 * Runs the first scene in three steps: creation sets up the display, the start hook picks the next
 * scene, and a routine leaves for it once the texts are ready. The choice is stored in _scene
 * before the routine starts, because the routine reads it only after its waits. Without a
 * SceneStateController the routine still waits, but requests no scene change.
 */
#include "flow/startup_manager.h"

#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "flow/personalized_ad.h"
#include "flow/scene_state_controller.h"
#include "localization/localization_manager.h"

void StartupManager::Register(engine::ComponentRegistry& registry) {
  registry.Add<StartupManager>("StartupManager")
      .Field("GOSceneStateController", &StartupManager::GOSceneStateController)
      .State("_sceneStateController", &StartupManager::_sceneStateController)
      .State("_adStatePersonalized", &StartupManager::_adStatePersonalized)
      .State("_scene", &StartupManager::_scene);
}

std::optional<int> StartupManager::FrameRateFor(const engine::RefreshRate& rate) {
  if (rate.Denominator == 0) return std::nullopt;
  double hz = static_cast<double>(rate.Numerator) / static_cast<double>(rate.Denominator);
  // The bounds are tested while the rate is still a double, because converting a value outside the
  // range of int is undefined behaviour. Rates below 1 are refused since they would truncate to 0.
  if (!std::isfinite(hz) || hz < 1.0 || hz > static_cast<double>(std::numeric_limits<int>::max())) return std::nullopt;
  // 60000/1001 is about 59.94 and becomes 59.
  return static_cast<int>(hz);
}

void StartupManager::OnCreate() {
  engine::Application& application = engine::Application::Current();
  application.SetSleepTimeout(engine::Application::NEVER_SLEEP);
  if (std::optional<int> frameRate = FrameRateFor(application.DisplayRefreshRate())) {
    application.SetTargetFrameRate(*frameRate);
  }
}

void StartupManager::OnStart() {
  if (GOSceneStateController) _sceneStateController = GOSceneStateController->GetComponent<SceneStateController>();
  _adStatePersonalized = GetComponent<PersonalizedAd>();
  if (!_sceneStateController) {
    engine::LogError("StartupManager at '" + GetSceneObject().GetPath() + "': GOSceneStateController carries no SceneStateController");
  }
  if (!_adStatePersonalized) {
    engine::LogWarning("StartupManager at '" + GetSceneObject().GetPath() + "' has no PersonalizedAd on its object; the consent scene follows");
  }
  if (_adStatePersonalized && _adStatePersonalized->ShowedGdprWindow()) {
    _scene = Scenes::MainMenu;
    _adStatePersonalized->SetAdRequest();
  } else {
    _scene = Scenes::PolicyScene;
  }
  if (LocalizationManager::instance) LocalizationManager::instance->LoadLocalizedText();
  StartRoutine(LoadSavedPlayerData());
}

engine::Routine StartupManager::LoadSavedPlayerData() {
  // At least one frame passes before the scene change, even when the texts are ready at once.
  co_await engine::WaitNextFrame();
  // Without a text service there is nothing to wait for.
  while (LocalizationManager::instance && !LocalizationManager::instance->isReady) co_await engine::WaitNextFrame();
  if (_sceneStateController) _sceneStateController->LoadNextScene(_scene);
}
