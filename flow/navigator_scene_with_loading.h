#pragma once
// NavigatorSceneWithLoading: the progress part of the loading panel. It loads the next scene
// asynchronously with activation held back, shows the progress as a filled bar and a whole
// percentage, waits for an interstitial behind the panel when the change asks for one, and then
// lets the new scene activate. Used only by SceneStateController.
#include <memory>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/component_registry.h"
#include "engine/core/ref.h"
#include "engine/scene/async_operation.h"
#include "engine/ui/graphic.h"

class InterstitialController;

class NavigatorSceneWithLoading : public engine::Behaviour {
 public:
  static void Register(engine::ComponentRegistry& registry);

  // Added to the engine's load progress, so the bar moves as soon as the change starts.
  static constexpr float ADDED_PROGRESS = 0.05f;
  // The engine holds a load whose activation is held at this progress.
  static constexpr float READY_PROGRESS = 0.9f;
  // Fill shown while an interstitial that has not loaded yet is awaited.
  static constexpr float WAITING_AD_PROGRESS = 0.99f;
  // Seconds between the tests for an awaited interstitial.
  static constexpr float AD_POLL_SECONDS = 0.5f;
  // Seconds from the end of loading to the show call of a loaded interstitial.
  static constexpr float AD_SHOW_DELAY_SECONDS = 0.8f;
  // Seconds between the tests whether a shown interstitial is over.
  static constexpr float AD_OPEN_POLL_SECONDS = 0.2f;
  // The remaining waiting time is counted down in these steps; a remainder below this counts as
  // none, so rounding never adds a pass.
  static constexpr float TIME_TOLERANCE = 1e-4f;

  void OnCreate() override;

  void HideProgressInfo();
  void ShowProgressInfo();
  // A scene change that shows the interstitial of `ic` (may be empty) before the new scene.
  void GoToSceneAsyncWithAd(const std::string& scene, InterstitialController* ic);
  // A scene change without an advertisement. `_nameScene` must be a name of the Scenes table.
  void GoToSceneAsync(const std::string& _nameScene);
  // The last step of every scene change: releases the interstitial, shows 100 % and lets the
  // engine switch to the loaded scene.
  void ShowLoadedScene();
  void PercentColorSuccess();

  // A scene change is running: from GoToSceneAsync until the new scene replaces this one, or
  // until the load failed.
  bool IsChangingScene() const { return _isChangingScene; }

  // Designer-set: the object that carries the percentage text.
  engine::Ref<engine::SceneObject> PercentProgress;

 private:
  engine::Routine IncreamentProgress(std::string _nameScene);
  engine::Routine WaitEndedShowedAd();
  void ShowProgress(float fill, int percent);
  // The scene could not be loaded: the panel goes away and the current scene keeps running.
  void AbandonSceneChange();

  engine::Ref<engine::Image> _progressImage;
  engine::Ref<engine::Text> _progressText;
  std::shared_ptr<engine::AsyncOperation> _asyncOperation;
  float _progress = 0.0f;
  engine::Color _progreessRunColor{1.0f, 1.0f, 1.0f, 1.0f};
  engine::Ref<InterstitialController> _interstitialController;
  bool _isChangingScene = false;
};
