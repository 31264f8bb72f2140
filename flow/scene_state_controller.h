#pragma once
// SceneStateController: the one way scenes change. It sits on the loading-screen object of every
// scene. A change covers the screen with the loading panel, raises BeforeCloceScene, chooses
// whether an interstitial is shown on the way, and has the panel's NavigatorSceneWithLoading
// load the next scene. In a new scene it removes the panel, at once or after its animation.
#include <string>

#include "engine/animation/animator.h"
#include "engine/core/action.h"
#include "engine/core/behaviour.h"
#include "engine/core/component_registry.h"
#include "engine/core/ref.h"
#include "engine/ui/graphic.h"
#include "flow/scenes.h"

class InterstitialController;
class NavigatorSceneWithLoading;

class SceneStateController : public engine::Behaviour {
 public:
  using Scenes = ::Scenes;

  static void Register(engine::ComponentRegistry& registry);

  // Animator triggers of an animated panel: show it, and fade it out.
  static constexpr std::string_view NORMAL_STATE_TRIGGER = "NormalState";
  static constexpr std::string_view HIDE_LOADING_TRIGGER = "HideLoading";

  void OnCreate() override;
  void OnStart() override;

  // The scene change. Ignored (with a log line) while another change of this scene is running
  // and for a value outside the Scenes table. The time scale is set back to 1 first, so a pause
  // never carries into the next scene.
  void LoadNextScene(Scenes sceneName);
  // The game scene with an interstitial.
  void LoadGameScene();
  void ReLoadGameScene();
  void LoadMainMenuScene();
  void LoadSettingsScene();
  void LoadPolicyScene();
  // The loading panel without progress bar and percentage, and its removal.
  void ShowSipmleLoading();
  void HideSimpleLoading();
  // May be empty.
  InterstitialController* GetInterstitialController() const;

  // Designer-set: carries NavigatorSceneWithLoading; its parent object is the loading panel.
  engine::Ref<engine::SceneObject> ProgressUI;
  // Designer-set: a text object of the loading panel.
  engine::Ref<engine::SceneObject> GOLoadingTxt;
  // Designer-set, may be empty: carries the scene's InterstitialController; without it this
  // scene never shows an interstitial.
  engine::Ref<engine::SceneObject> GOInterstitial;
  // The loading panel: the parent of ProgressUI, set on creation.
  engine::Ref<engine::SceneObject> LoaderPanelBeetweenScens;
  // Raised with no argument at the start of every scene change.
  engine::Action<> BeforeCloceScene;
  // Seconds; above 0 the panel is animated and hidden only after this delay in the new scene.
  float TimeDelayLoading = 0.0f;
  // True asks for an interstitial on the next scene change, which sets it back to false.
  bool isShowedAd = false;
  // The panel's image, looked up when a delay is set.
  engine::Ref<engine::Image> imgPanel;
  // The animator on this object, looked up on creation when a delay is set.
  engine::Ref<engine::Animator> animator;

 private:
  engine::Routine DelayLoadingWindow(float delay);
  void HideLoadingWindow();
  void SetPanelTrigger(std::string_view trigger);
  bool IsFirstScene() const;

  int _previousSceneIndex = 0;
  engine::Ref<NavigatorSceneWithLoading> _navigatorSceneWithLoading;
  engine::Ref<engine::Text> _loadingTxt;
  engine::Ref<InterstitialController> _interstitialController;
  engine::RoutineHandle _delayLoadingRoutine;
  // Only without a navigator, when the change is a direct scene load.
  bool _directLoadRequested = false;
};
