/*
 * Runs the load and show cycle that full-screen ads share. Load and Show move the state forward at
 * once and pass the request to the provider; Deliver moves it on when an answer arrives and drops
 * events that do not fit the current state. A Show without a loaded ad is answered through the
 * same queue, marked as coming from the SDK.
 */
#include "engine/ads/full_screen_ad.h"

#include <string>

#include "engine/ads/internal/ad_hub.h"
#include "engine/ads/internal/raise_detached.h"
#include "engine/core/log.h"

namespace engine {
FullScreenAd::FullScreenAd(const std::shared_ptr<AdHub>& hub, AdFormat format, std::string blockId)
    : AdObject(hub, AdSlot{NO_AD, format, std::move(blockId), {}, AdPosition::BottomCenter}) {}

FullScreenAd::State FullScreenAd::GetState() const { return IsDestroyed() ? State::Destroyed : _state; }

void FullScreenAd::Load(const AdRequest& request) {
  LogCall("load " + BlockId());
  std::shared_ptr<AdHub> hub = HubFor("load");
  if (!hub) return;
  // From the other states a load may start, so a dismissed or failed ad can be used again.
  if (_state == State::Loading || _state == State::Showing) {
    LogWarning("ads: " + std::string(AdFormatName(Format())) + " load on " + BlockId() + " ignored: " +
               (_state == State::Loading ? "a load is already in progress" : "the ad is on screen"));
    return;
  }
  _state = State::Loading;
  hub->Provider().Load(Id(), request);
}

void FullScreenAd::Show() {
  LogCall("show");
  std::shared_ptr<AdHub> hub = HubFor("show");
  if (!hub) return;
  if (_state == State::Showing) {
    LogWarning("ads: " + std::string(AdFormatName(Format())) + " show ignored: the ad is already on screen");
    return;
  }
  if (_state != State::Loaded) {
    // Answered like a network answers: later, on the main thread, never inside this call.
    hub->Queue().PostFromSdk(AdEvent{Id(), AdEventKind::FailedToShow,
                                     AdError{AdErrorCode::NotLoaded, "show was called before the ad loaded"}, {}});
    return;
  }
  // Leaving Loaded here means a second Show before the next delivery takes the warning branch
  // above and does not reach the provider twice.
  _state = State::Showing;
  hub->Provider().Show(Id());
}

// The base class ignores rewards, so a Rewarded event on an ad that does not override this has no
// effect.
void FullScreenAd::DeliverReward(const Reward&) {}

void FullScreenAd::Deliver(const AdEvent& event, bool fromSdk) {
  const std::string name(AdFormatName(Format()));
  // A refused Show must leave the state alone. For example, Show while Idle queues the refusal and
  // Load then sets Loading; the delivery raises OnFailedToShow but the state stays Loading, so the
  // load's own answer is still accepted.
  if (fromSdk) {
    if (event.Kind != AdEventKind::FailedToShow) return;
    LogInfo("ads: " + name + " failed to show: " + DescribeAdError(event.Error));
    RaiseDetached(OnFailedToShow, event.Error);
    return;
  }
  // Each branch changes the state first and raises last: a handler may free this ad.
  switch (event.Kind) {
    case AdEventKind::Loaded:
      if (_state != State::Loading) return;
      _state = State::Loaded;
      LogInfo("ads: " + name + " loaded");
      RaiseDetached(OnLoaded);
      return;
    case AdEventKind::FailedToLoad:
      if (_state != State::Loading) return;
      _state = State::FailedToLoad;
      LogInfo("ads: " + name + " failed to load: " + DescribeAdError(event.Error));
      RaiseDetached(OnFailedToLoad, event.Error);
      return;
    case AdEventKind::Shown:
      // Show already set Showing, so this event only confirms it and changes no state.
      if (_state != State::Showing) return;
      LogInfo("ads: " + name + " shown");
      RaiseDetached(OnShown);
      return;
    case AdEventKind::Rewarded:
      if (_state != State::Showing) return;
      // The state stays Showing, so the dismissal that follows the reward still fits.
      DeliverReward(event.Grant);
      return;
    case AdEventKind::Dismissed:
      if (_state != State::Showing) return;
      _state = State::Dismissed;
      LogInfo("ads: " + name + " dismissed");
      RaiseDetached(OnDismissed);
      return;
    case AdEventKind::FailedToShow:
      if (_state != State::Showing) return;
      _state = State::FailedToShow;
      LogInfo("ads: " + name + " failed to show: " + DescribeAdError(event.Error));
      RaiseDetached(OnFailedToShow, event.Error);
      return;
  }
}

}  // namespace engine
