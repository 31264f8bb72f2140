/*
 * Holds one interstitial and runs an episode around it that reports its end through OnEndAd.
 * ShowAd picks the path: a loaded ad goes to WaitEndedShowedAd, one still loading goes through
 * WaitShowedAd, and a failed one ends at once. RegisterCallBack has to come before ShowAd, since
 * that last case raises the end inside the call.
 */
#include "ads/interstitial_controller.h"

#include "flow/i_end_ads_handler.h"
#include "engine/ads/ads_sdk.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"

namespace {
// Key of the OnEndAd callback that RegisterCallBack installs.
constexpr uintptr_t END_AD_CALLBACK = 1;
}  // namespace

void InterstitialController::Register(engine::ComponentRegistry& registry) {
  registry.Add<InterstitialController>("InterstitialController")
      .Base<PersonalizedAd>()
      .Field("TimeWaitingInterstitialAd", &InterstitialController::TimeWaitingInterstitialAd)
      .State("isCloseAdEvent", &InterstitialController::isCloseAdEvent)
      .State("isErrorAdEvent", &InterstitialController::isErrorAdEvent)
      .State("isOpenAdEvent", &InterstitialController::isOpenAdEvent)
      .State("_AdUnitId", &InterstitialController::_AdUnitId)
      .Getter("IsLoadIntrt", [](const InterstitialController& c) { return engine::Value(c.IsLoadIntrt()); })
      .Getter("IsNullInterstitial", [](const InterstitialController& c) { return engine::Value(c.IsNullInterstitial()); })
      .Method("RequestInterstitial", &InterstitialController::RequestInterstitial)
      .Method("GetNewRequestInterstitial", &InterstitialController::GetNewRequestInterstitial)
      .Method("Clear", &InterstitialController::Clear)
      .Method("ShowInterstitial", &InterstitialController::ShowInterstitial)
      .Method("ShowAd", &InterstitialController::ShowAd)
      .Method("SetErrorEvent", &InterstitialController::SetErrorEvent)
      .Method("SetOpenEvent", &InterstitialController::SetOpenEvent)
      .Method("SetClosedEvent", &InterstitialController::SetClosedEvent)
      .Method("ResetAdStateEvents", &InterstitialController::ResetAdStateEvents);
}

void InterstitialController::OnStart() {
  if (engine::AdsSdk* sdk = engine::AdsSdk::Current()) _AdUnitId = sdk->Blocks().Interstitial;
  RequestInterstitial();
}

void InterstitialController::OnDestroy() {
  Clear();
  OnEndAd.Clear();
}

void InterstitialController::RequestInterstitial() {
  // Clear also resets the flags, so a new load does not start with the failure of the old one.
  Clear();
  engine::AdsSdk* sdk = engine::AdsSdk::Current();
  if (!sdk) return;
  _interstitial = sdk->CreateInterstitial(_AdUnitId);
  _interstitial->OnFailedToLoad.Subscribe(this, &InterstitialController::HandleFailedToLoad);
  _interstitial->OnShown.Subscribe(this, &InterstitialController::HandleShown);
  _interstitial->OnDismissed.Subscribe(this, &InterstitialController::HandleDismissed);
  _interstitial->OnFailedToShow.Subscribe(this, &InterstitialController::HandleFailedToShow);
  _interstitial->Load(engine::AdRequest{});
}

void InterstitialController::GetNewRequestInterstitial() { RequestInterstitial(); }

void InterstitialController::Clear() {
  if (_interstitial) {
    // The handlers leave before Destroy, so an event raised by it cannot run SetClosedEvent and
    // re-enter Clear.
    _interstitial->OnFailedToLoad.Unsubscribe(this, &InterstitialController::HandleFailedToLoad);
    _interstitial->OnShown.Unsubscribe(this, &InterstitialController::HandleShown);
    _interstitial->OnDismissed.Unsubscribe(this, &InterstitialController::HandleDismissed);
    _interstitial->OnFailedToShow.Unsubscribe(this, &InterstitialController::HandleFailedToShow);
    _interstitial->Destroy();
    _interstitial.reset();
  }
  ResetAdStateEvents();
}

bool InterstitialController::IsNullInterstitial() const { return !_interstitial; }

bool InterstitialController::IsLoadIntrt() const { return _interstitial && _interstitial->IsLoaded(); }

void InterstitialController::ShowInterstitial() {
  if (IsLoadIntrt()) _interstitial->Show();
}

void InterstitialController::RegisterCallBack(IEndAdsHandler* handler) {
  OnEndAd.Clear();
  engine::Ref<IEndAdsHandler> target(handler);
  // A null handler also gives an empty target, but without the log line; the end of an episode
  // then calls nothing.
  if (handler && !target) {
    engine::LogError("InterstitialController::RegisterCallBack: the handler is not a scene component; it will not be called");
  }
  OnEndAd.Subscribe(this, END_AD_CALLBACK, [target] {
    if (IEndAdsHandler* live = target.Get()) live->FinishAdEvent();
  });
}

void InterstitialController::ShowAd() {
  if (IsLoadIntrt()) {
    StartRoutine(WaitEndedShowedAd());
    return;
  }
  // A failed ad is not null, so it is not requested again here; ShowAd keeps ending at once until
  // a new request or Clear resets the error flag.
  if (!_interstitial) RequestInterstitial();
  if (!isErrorAdEvent) {
    StartRoutine(WaitShowedAd());
    return;
  }
  RaiseEndAd();
}

engine::Routine InterstitialController::WaitShowedAd() {
  co_await engine::WaitNextFrame();
  // With 6 seconds and steps of 0.5 there are at most 12 polls: the count runs 5.5, 5.0 and so on
  // down to 0, which ends the loop. Even a time of 0 gives one poll.
  float remaining = TimeWaitingInterstitialAd;
  do {
    co_await engine::WaitSeconds(LOAD_POLL_SECONDS);
    remaining -= LOAD_POLL_SECONDS;
    if (IsLoadIntrt()) {
      // The other routine starts with a full waiting time of its own and raises the end, so this
      // one leaves without raising it.
      StartRoutine(WaitEndedShowedAd());
      co_return;
    }
  } while (remaining > TIME_TOLERANCE);
  RaiseEndAd();
}

engine::Routine InterstitialController::WaitEndedShowedAd() {
  co_await engine::WaitNextFrame();
  bool showing = true;
  float remaining = TimeWaitingInterstitialAd;
  co_await engine::WaitSeconds(SHOW_DELAY_SECONDS);
  // If the ad was released during the delay, nothing is shown and the loop below runs out of time.
  ShowInterstitial();
  while (showing) {
    if (isCloseAdEvent) showing = false;
    co_await engine::WaitSeconds(OPEN_POLL_SECONDS);
    // An ad that never opened is given up once the time is over; an open one is waited for.
    if (remaining <= TIME_TOLERANCE && !isOpenAdEvent) showing = false;
    // From 6 in steps of 0.2 the count reaches about 0 after 30 passes, and the test above ends
    // the 31st, some 6.2 seconds after the show call. While an ad is open the count runs on below
    // zero and the open flag keeps the loop going.
    remaining -= OPEN_POLL_SECONDS;
  }
  RaiseEndAd();
}

void InterstitialController::RaiseEndAd() {
  if (!OnEndAd.Empty()) OnEndAd.Raise();
}

void InterstitialController::SetClosedEvent() {
  // Clear resets all three flags, so the closed flag must be set after it or WaitEndedShowedAd
  // would miss the closing.
  Clear();
  isCloseAdEvent = true;
}

void InterstitialController::ResetAdStateEvents() {
  isCloseAdEvent = false;
  isErrorAdEvent = false;
  isOpenAdEvent = false;
}

void InterstitialController::HandleFailedToLoad(const engine::AdError&) { isErrorAdEvent = true; }
void InterstitialController::HandleShown() { isOpenAdEvent = true; }
void InterstitialController::HandleDismissed() { SetClosedEvent(); }
void InterstitialController::HandleFailedToShow(const engine::AdError&) { isErrorAdEvent = true; }
