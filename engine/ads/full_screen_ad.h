#pragma once
// FullScreenAd: an ad that covers the screen until the player closes it — what interstitial and
// rewarded ads share.
//
//   Idle ──Load──▶ Loading ──loaded──▶ Loaded ──Show──▶ Showing ──dismissed──▶ Dismissed
//                     └──failed to load──▶ FailedToLoad        └──failed to show──▶ FailedToShow
//
// An ad is shown once; load it again (or make a new one) to show another. States and events
// change only at AdsSdk::DeliverPending, on the main thread, so IsLoaded() and the loaded event
// always agree. Events that do not fit the state (a dismissal of an ad never shown, a second
// answer to one load) are dropped.
#include <memory>
#include <string>

#include "engine/ads/ad_error.h"
#include "engine/ads/ad_object.h"
#include "engine/ads/ad_request.h"
#include "engine/ads/reward.h"
#include "engine/core/action.h"

namespace engine {

class FullScreenAd : public AdObject {
 public:
  enum class State { Idle, Loading, Loaded, FailedToLoad, Showing, Dismissed, FailedToShow, Destroyed };

  // Subscribe with e.g. `ad->OnDismissed.Subscribe(this, &Controller::HandleDismissed)`.
  Action<> OnLoaded;
  Action<const AdError&> OnFailedToLoad;
  Action<> OnShown;
  Action<> OnDismissed;
  Action<const AdError&> OnFailedToShow;

  // Asks the network for an ad. Ignored (with a warning) while a load is unanswered or the ad is
  // on screen; a loaded ad that is loaded again is replaced by the new answer.
  void Load(const AdRequest& request = AdRequest{});
  bool IsLoaded() const { return GetState() == State::Loaded; }
  // Puts the loaded ad on screen; IsLoaded() turns false at once. Without a loaded ad, the
  // failed-to-show event (NotLoaded) follows at the next delivery. Ignored while on screen.
  void Show();
  State GetState() const;

 protected:
  FullScreenAd(const std::shared_ptr<AdHub>& hub, AdFormat format, std::string blockId);
  // A Rewarded event while on screen; only rewarded ads raise it.
  virtual void DeliverReward(const Reward& reward);

 private:
  void Deliver(const AdEvent& event, bool fromSdk) override;

  State _state = State::Idle;
};

}  // namespace engine
