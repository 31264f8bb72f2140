/*
 * Runs one scene change as a chain of routines behind the loading panel. GoToSceneAsync starts
 * IncreamentProgress, which loads the scene with activation held back and redraws the progress
 * each frame. It then either finishes through ShowLoadedScene or hands over to WaitEndedShowedAd,
 * which finishes the same way once the interstitial is over. A failed or superseded load leaves
 * the chain through AbandonSceneChange instead. The interstitial is held by a reference that is
 * tested again after waits, since it can disappear meanwhile.
 */
#include "flow/navigator_scene_with_loading.h"

#include "ads/interstitial_controller.h"
#include "engine/core/log.h"
#include "engine/scene/scene_manager.h"

void NavigatorSceneWithLoading::Register(engine::ComponentRegistry& registry) {
  registry.Add<NavigatorSceneWithLoading>("NavigatorSceneWithLoading")
      .Field("PercentProgress", &NavigatorSceneWithLoading::PercentProgress)
      .Field("_progreessRunColor", &NavigatorSceneWithLoading::_progreessRunColor)
      .State("_progress", &NavigatorSceneWithLoading::_progress)
      .State("_isChangingScene", &NavigatorSceneWithLoading::_isChangingScene);
}

void NavigatorSceneWithLoading::OnCreate() {
  _progressImage = GetComponent<engine::Image>();
  // The bar is a filled image whatever the scene file says; scene entries cannot name an image
  // type, since "type" there names the component.
  if (_progressImage) _progressImage->type = engine::ImageType::Filled;
  if (PercentProgress) _progressText = PercentProgress->GetComponent<engine::Text>();
  if (!_progressImage) engine::LogWarning("NavigatorSceneWithLoading at '" + GetSceneObject().GetPath() + "' has no Image for the progress bar");
  if (!_progressText) engine::LogWarning("NavigatorSceneWithLoading at '" + GetSceneObject().GetPath() + "' has no percentage Text on PercentProgress");
}

void NavigatorSceneWithLoading::HideProgressInfo() {
  if (_progressImage) _progressImage->SetEnabled(false);
  if (_progressText) _progressText->SetEnabled(false);
}

void NavigatorSceneWithLoading::ShowProgressInfo() {
  if (_progressImage) _progressImage->SetEnabled(true);
  if (_progressText) _progressText->SetEnabled(true);
}

void NavigatorSceneWithLoading::GoToSceneAsyncWithAd(const std::string& scene, InterstitialController* ic) {
  // HideProgressInfo may have switched the bar and the text off earlier, and GoToSceneAsync does
  // not enable these components itself.
  ShowProgressInfo();
  _interstitialController = ic;
  GoToSceneAsync(scene);
}

void NavigatorSceneWithLoading::GoToSceneAsync(const std::string& _nameScene) {
  _isChangingScene = true;
  if (_progressText) {
    _progressText->color.a = 1.0f;
    _progressText->text = "0";
  }
  if (PercentProgress) PercentProgress->SetActive(true);
  StartRoutine(IncreamentProgress(_nameScene));
}

void NavigatorSceneWithLoading::ShowProgress(float fill, int percent) {
  if (_progressImage) _progressImage->SetFillAmount(fill);
  if (_progressText) _progressText->text = std::to_string(percent);
}

// The name is taken by value because the routine outlives the call that starts it; a reference
// could dangle after the first wait.
engine::Routine NavigatorSceneWithLoading::IncreamentProgress(std::string _nameScene) {
  // The load starts as soon as the engine can take it.
  for (bool reported = false;;) {
    if (engine::SceneManager* manager = engine::SceneManager::Current()) {
      _asyncOperation = manager->LoadSceneAsync(_nameScene);
      // Keeps the current scene in place until ShowLoadedScene. A held load stops at
      // READY_PROGRESS, so the loop below ends there and not at 1.
      _asyncOperation->SetAllowSceneActivation(false);
      break;
    }
    if (!reported) engine::LogError("no scene manager: the load of '" + _nameScene + "' waits for one");
    reported = true;
    co_await engine::WaitNextFrame();
  }

  bool lastPass = false;
  while (!lastPass) {
    engine::AsyncOperation::Status status = _asyncOperation->GetStatus();
    // Tested on each pass before the progress, since a load that has ended this way need not ever
    // reach READY_PROGRESS and the loop would go on.
    if (status == engine::AsyncOperation::Status::Failed || status == engine::AsyncOperation::Status::Superseded) {
      AbandonSceneChange();
      co_return;
    }
    float progress = _asyncOperation->Progress();
    lastPass = progress >= READY_PROGRESS;
    _progress = progress + ADDED_PROGRESS;
    // A load progress of 0.2 is shown as a fill of 0.25 and the text 25; the cast drops any
    // fraction of a percent.
    ShowProgress(_progress, static_cast<int>(_progress * 100.0f));
    co_await engine::WaitNextFrame();
  }

  InterstitialController* ic = _interstitialController.Get();
  if (ic) {
    if (ic->IsLoadIntrt()) {
      StartRoutine(WaitEndedShowedAd());
      // From here WaitEndedShowedAd owns the rest of the change, including the call of
      // ShowLoadedScene, so this routine must not make that call too.
      co_return;
    }
    // An interstitial that has already reported an error is not waited for; the scene is shown at
    // once.
    if (!ic->isErrorAdEvent) {
      ShowProgress(WAITING_AD_PROGRESS, 99);
      float remaining = ic->TimeWaitingInterstitialAd;
      bool adStarted = false;
      // The time is used up in whole steps: a limit of 1.2 seconds leaves 0.7, 0.2 and then -0.3,
      // so there are three tests over 1.5 seconds.
      while (remaining > TIME_TOLERANCE) {
        co_await engine::WaitSeconds(AD_POLL_SECONDS);
        remaining -= AD_POLL_SECONDS;
        ic = _interstitialController.Get();
        if (ic && ic->IsLoadIntrt()) {
          StartRoutine(WaitEndedShowedAd());
          remaining = -1.0f;
          adStarted = true;
        }
      }
      if (!adStarted) ShowLoadedScene();
      co_return;
    }
  }
  ShowLoadedScene();
}

engine::Routine NavigatorSceneWithLoading::WaitEndedShowedAd() {
  // Read before the first wait, while the interstitial is most likely to exist; without one the
  // limit is 0 and the loop below ends on its first pass.
  float remaining = _interstitialController ? _interstitialController->TimeWaitingInterstitialAd : 0.0f;
  co_await engine::WaitSeconds(AD_SHOW_DELAY_SECONDS);
  if (_interstitialController) _interstitialController->ShowInterstitial();
  bool showing = true;
  while (showing) {
    // An interstitial removed with its object counts as closed.
    InterstitialController* ic = _interstitialController.Get();
    if (!ic || ic->isCloseAdEvent) showing = false;
    co_await engine::WaitSeconds(AD_OPEN_POLL_SECONDS);
    ic = _interstitialController.Get();
    // The limit applies only while the advertisement is not open; an open one is waited for until
    // it closes or disappears. With a limit of 1 second, an advertisement that never opens is
    // given up on the sixth pass, when the remainder has reached about 0.
    if (remaining <= TIME_TOLERANCE && !(ic && ic->isOpenAdEvent)) showing = false;
    remaining -= AD_OPEN_POLL_SECONDS;
  }
  ShowLoadedScene();
}

void NavigatorSceneWithLoading::ShowLoadedScene() {
  if (_interstitialController) _interstitialController->Clear();
  ShowProgress(1.0f, 100);
  // Comes last because it lets the engine replace the current scene, so the interstitial is
  // released and the full bar set before it.
  if (_asyncOperation) _asyncOperation->SetAllowSceneActivation(true);
}

void NavigatorSceneWithLoading::PercentColorSuccess() {
  if (_progressText) _progressText->text = "100";
}

void NavigatorSceneWithLoading::AbandonSceneChange() {
  // The message needs the scene name from the operation, so it is written before the operation is
  // released.
  engine::LogError("the scene change to '" + (_asyncOperation ? _asyncOperation->SceneName() : std::string()) +
                   "' failed; the current scene keeps running");
  if (_interstitialController) _interstitialController->Clear();
  _interstitialController = nullptr;
  _asyncOperation.reset();
  // Lets SceneStateController accept another scene change after the failure.
  _isChangingScene = false;
  if (engine::Transform* panel = GetTransform().Parent()) panel->GetSceneObject().SetActive(false);
}
