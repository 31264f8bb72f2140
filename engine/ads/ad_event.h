#pragma once
// AdEvent: one thing a provider reports about one ad. Providers post these from any thread; the
// SDK hands them to the ad's subscribers on the main thread at the next delivery.
#include "engine/ads/ad_error.h"
#include "engine/ads/ad_id.h"
#include "engine/ads/reward.h"

namespace engine {

enum class AdEventKind {
  Loaded,        // the ad can be shown (banners: it is ready to appear)
  FailedToLoad,  // carries Error
  Shown,         // a full-screen ad is on screen
  Dismissed,     // the player closed a full-screen ad
  FailedToShow,  // carries Error
  Rewarded,      // a rewarded ad was watched long enough; carries Reward
};

struct AdEvent {
  AdId Ad = NO_AD;
  AdEventKind Kind = AdEventKind::Loaded;
  AdError Error;  // FailedToLoad, FailedToShow
  Reward Grant;   // Rewarded
};

}  // namespace engine
