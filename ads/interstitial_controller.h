#pragma once
// InterstitialController: the full-screen ad of a scene. It requests an interstitial when the
// scene starts; the loading screen shows it on the way to the game scene, and the panel between
// days shows it through ShowAd and is told through IEndAdsHandler when the episode is over. SDK
// events only set flags; the waits poll them.
#include <memory>
#include <string>

#include "engine/ads/ad_error.h"
#include "engine/ads/interstitial_ad.h"
#include "engine/core/action.h"
#include "flow/personalized_ad.h"

class IEndAdsHandler;

class InterstitialController : public PersonalizedAd {
 public:
  static void Register(engine::ComponentRegistry& registry);

  // Seconds between the polls while an unloaded ad is awaited, from the episode's start to the
  // show call of a loaded ad, and between the polls while it is on screen.
  static constexpr float LOAD_POLL_SECONDS = 0.5f;
  static constexpr float SHOW_DELAY_SECONDS = 0.8f;
  static constexpr float OPEN_POLL_SECONDS = 0.2f;
  // The remaining time is counted down in these steps; a remainder below this counts as none, so
  // rounding never adds a pass.
  static constexpr float TIME_TOLERANCE = 1e-4f;

  void OnStart() override;
  // Releases the ad and its event subscriptions, so no SDK event reaches a removed controller.
  void OnDestroy() override;

  // Releases the current ad, then creates and loads a new one.
  void RequestInterstitial();
  void GetNewRequestInterstitial();
  // Releases the ad (unsubscribing its handlers) if there is one; always resets the three flags.
  void Clear();
  bool IsNullInterstitial() const;
  // An ad exists and the SDK reports it loaded.
  bool IsLoadIntrt() const;
  // Shows the ad if it exists and is loaded; otherwise nothing.
  void ShowInterstitial();
  // OnEndAd calls handler->FinishAdEvent() from now on, replacing any earlier callback; nothing
  // is called once the handler's behaviour is gone.
  void RegisterCallBack(IEndAdsHandler* handler);
  // An interstitial episode that ends with OnEndAd: shown when loaded, awaited while loading,
  // over at once when the current ad failed to load.
  void ShowAd();
  bool GetClosedEvent() const { return isCloseAdEvent; }
  bool GetErrorEvent() const { return isErrorAdEvent; }
  bool GetOpenEvent() const { return isOpenAdEvent; }
  void SetErrorEvent() { isErrorAdEvent = true; }
  void SetOpenEvent() { isOpenAdEvent = true; }
  // The dismissed handler: the ad is released, then the closed flag is set.
  void SetClosedEvent();
  void ResetAdStateEvents();

  // Seconds to wait for an ad to load and, once shown, to open; default 6.
  float TimeWaitingInterstitialAd = 6.0f;
  // Raised when an episode started through ShowAd ends; set by RegisterCallBack.
  engine::Action<> OnEndAd;
  // The player closed the ad; stays set until the next Clear or request.
  bool isCloseAdEvent = false;
  // Loading or showing failed.
  bool isErrorAdEvent = false;
  // The ad is on screen.
  bool isOpenAdEvent = false;

 private:
  engine::Routine WaitShowedAd();
  engine::Routine WaitEndedShowedAd();
  void RaiseEndAd();
  void HandleFailedToLoad(const engine::AdError& error);
  void HandleShown();
  void HandleDismissed();
  void HandleFailedToShow(const engine::AdError& error);

  std::string _AdUnitId;
  std::unique_ptr<engine::InterstitialAd> _interstitial;
};
