/*
 * Controls when the loading panel is visible and starts scene changes. OnCreate finds the panel's
 * parts, OnStart hides the panel left showing at the scene's start, and the Load methods all go
 * through LoadNextScene, which refuses a second change while one is running. The loading itself is
 * done by NavigatorSceneWithLoading, or directly by the scene manager when there is none. A
 * TimeDelayLoading above 0 selects the animated way of hiding the panel; otherwise it is hidden at
 * once.
 */
#include "flow/scene_state_controller.h"

#include "ads/interstitial_controller.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/scene_manager.h"
#include "flow/navigator_scene_with_loading.h"

void SceneStateController::Register(engine::ComponentRegistry& registry) {
  registry.Add<SceneStateController>("SceneStateController")
      .Field("ProgressUI", &SceneStateController::ProgressUI)
      .Field("GOLoadingTxt", &SceneStateController::GOLoadingTxt)
      .Field("GOInterstitial", &SceneStateController::GOInterstitial)
      .Field("TimeDelayLoading", &SceneStateController::TimeDelayLoading)
      .Field("isShowedAd", &SceneStateController::isShowedAd)
      .State("LoaderPanelBeetweenScens", &SceneStateController::LoaderPanelBeetweenScens)
      .State("_previousSceneIndex", &SceneStateController::_previousSceneIndex)
      .State("_interstitialController", &SceneStateController::_interstitialController)
      .State("imgPanel", &SceneStateController::imgPanel)
      .State("animator", &SceneStateController::animator)
      .Method("LoadNextScene", &SceneStateController::LoadNextScene)
      .Method("LoadGameScene", &SceneStateController::LoadGameScene)
      .Method("ReLoadGameScene", &SceneStateController::ReLoadGameScene)
      .Method("LoadMainMenuScene", &SceneStateController::LoadMainMenuScene)
      .Method("LoadSettingsScene", &SceneStateController::LoadSettingsScene)
      .Method("LoadPolicyScene", &SceneStateController::LoadPolicyScene)
      .Method("ShowSipmleLoading", &SceneStateController::ShowSipmleLoading)
      .Method("HideSimpleLoading", &SceneStateController::HideSimpleLoading);
}

void SceneStateController::OnCreate() {
  if (GOInterstitial) _interstitialController = GOInterstitial->GetComponent<InterstitialController>();
  if (ProgressUI) {
    _navigatorSceneWithLoading = ProgressUI->GetComponent<NavigatorSceneWithLoading>();
    // The progress object is a child of the panel, so the panel to show and hide is its parent.
    if (engine::Transform* parent = ProgressUI->GetTransform().Parent()) {
      LoaderPanelBeetweenScens = &parent->GetSceneObject();
    }
  }
  if (!_navigatorSceneWithLoading) {
    engine::LogWarning("SceneStateController at '" + GetSceneObject().GetPath() +
                       "': ProgressUI carries no NavigatorSceneWithLoading; scenes change without the loading panel");
  }
  // The animator is looked up only for the animated panel; SetPanelTrigger does nothing without
  // one.
  if (TimeDelayLoading > 0.0f) {
    animator = GetComponent<engine::Animator>();
    if (LoaderPanelBeetweenScens) imgPanel = LoaderPanelBeetweenScens->GetComponent<engine::Image>();
    if (GOLoadingTxt) _loadingTxt = GOLoadingTxt->GetComponent<engine::Text>();
  }
}

void SceneStateController::OnStart() {
  if (TimeDelayLoading > 0.0f) {
    // The routine is kept so that LoadNextScene can stop it.
    _delayLoadingRoutine = StartRoutine(DelayLoadingWindow(TimeDelayLoading));
  } else {
    HideLoadingWindow();
  }
}

// The first scene is the one with build index 0.
bool SceneStateController::IsFirstScene() const { return GetSceneObject().GetEngine().ActiveScene().GetBuildIndex() == 0; }

engine::Routine SceneStateController::DelayLoadingWindow(float delay) {
  co_await engine::WaitNextFrame();
  // The first scene keeps its panel until it is left.
  if (IsFirstScene()) co_return;
  if (_navigatorSceneWithLoading) _navigatorSceneWithLoading->PercentColorSuccess();
  co_await engine::WaitSeconds(delay);
  SetPanelTrigger(HIDE_LOADING_TRIGGER);
  // The state that is current right after the trigger is set: the fade starts at the next
  // evaluation, so this is the length the panel is given to disappear.
  float hideSeconds = animator ? animator->GetCurrentAnimatorStateInfo(0).Length : 0.0f;
  // With a delay of 0.5 seconds and a state length of 1 second, the panel is switched off about
  // 1.5 seconds after the first wait for a frame. Without an animator the second wait is 0.
  co_await engine::WaitSeconds(hideSeconds);
  if (LoaderPanelBeetweenScens) LoaderPanelBeetweenScens->SetActive(false);
}

void SceneStateController::HideLoadingWindow() {
  if (IsFirstScene()) return;
  if (_navigatorSceneWithLoading) _navigatorSceneWithLoading->PercentColorSuccess();
  if (LoaderPanelBeetweenScens) LoaderPanelBeetweenScens->SetActive(false);
}

void SceneStateController::SetPanelTrigger(std::string_view trigger) {
  if (animator) animator->SetTrigger(trigger);
}

// The name and the running change are checked before anything is altered, so a refused call leaves
// the panel, the time scale and the listeners untouched.
void SceneStateController::LoadNextScene(Scenes sceneName) {
  std::string name(SceneName(sceneName));
  if (name.empty()) {
    engine::LogError("LoadNextScene: " + std::to_string(static_cast<int>(sceneName)) + " is not a scene of the Scenes table; ignored");
    return;
  }
  // The navigator keeps its own flag, which it clears when a load fails. Without a navigator,
  // _directLoadRequested takes that part.
  bool running = _navigatorSceneWithLoading ? _navigatorSceneWithLoading->IsChangingScene() : _directLoadRequested;
  if (running) {
    engine::LogWarning("LoadNextScene(" + name + ") ignored: a scene change is already running");
    return;
  }
  // Undoes a slowed or stopped time scale before the change starts its timed waits.
  engine::Time::SetTimeScale(1.0f);
  // A panel still fading in from the previous scene must not hide this change's panel.
  StopRoutine(_delayLoadingRoutine);

  if (LoaderPanelBeetweenScens) LoaderPanelBeetweenScens->SetActive(true);
  if (TimeDelayLoading > 0.0f) SetPanelTrigger(NORMAL_STATE_TRIGGER);
  // Listeners are told while the current scene still exists and before the load is requested.
  if (!BeforeCloceScene.Empty()) BeforeCloceScene.Raise();

  if (!_navigatorSceneWithLoading) {
    engine::SceneManager* manager = engine::SceneManager::Current();
    // Stays false when there is no manager or the request is refused, so a later call can try
    // again.
    _directLoadRequested = manager && manager->LoadScene(name);
    return;
  }
  if (GOInterstitial && isShowedAd) {
    // The request for an advertisement holds for one change; the next one has none unless the flag
    // is set again, as LoadGameScene does.
    isShowedAd = false;
    _navigatorSceneWithLoading->GoToSceneAsyncWithAd(name, _interstitialController.Get());
  } else {
    // This change shows no advertisement, so the interstitial is released here; on the other path
    // the navigator does it at the end.
    if (_interstitialController) _interstitialController->Clear();
    _navigatorSceneWithLoading->GoToSceneAsync(name);
  }
}

void SceneStateController::LoadGameScene() {
  // Must be set before the call, because LoadNextScene reads the flag to choose the change with an
  // advertisement.
  isShowedAd = true;
  LoadNextScene(Scenes::SampleScene);
}

void SceneStateController::ReLoadGameScene() { LoadGameScene(); }
void SceneStateController::LoadMainMenuScene() { LoadNextScene(Scenes::MainMenu); }
void SceneStateController::LoadSettingsScene() { LoadNextScene(Scenes::SettingsScene); }
void SceneStateController::LoadPolicyScene() { LoadNextScene(Scenes::PolicyScene); }

// Shows the panel as a plain cover without bar or percentage, and starts no scene change. Pair it
// with HideSimpleLoading.
void SceneStateController::ShowSipmleLoading() {
  if (LoaderPanelBeetweenScens) LoaderPanelBeetweenScens->SetActive(true);
  if (_navigatorSceneWithLoading) _navigatorSceneWithLoading->HideProgressInfo();
  if (TimeDelayLoading > 0.0f) SetPanelTrigger(NORMAL_STATE_TRIGGER);
}

void SceneStateController::HideSimpleLoading() {
  if (LoaderPanelBeetweenScens) LoaderPanelBeetweenScens->SetActive(false);
  // The bar and the text are enabled again for the next scene change, since a change without an
  // advertisement does not enable them itself.
  if (_navigatorSceneWithLoading) _navigatorSceneWithLoading->ShowProgressInfo();
}

// Null when GOInterstitial is not set or carries no such component, so callers must test the
// result.
InterstitialController* SceneStateController::GetInterstitialController() const { return _interstitialController.Get(); }
