#pragma once
// TestAdScreen: the full-screen test ad as the window draws it and the automation reads it.
#include <string>

#include "engine/ads/ad_format.h"
#include "engine/ads/ad_id.h"

namespace engine {

struct TestAdScreen {
  AdId Ad = NO_AD;  // NO_AD: nothing is on screen and the other fields are meaningless
  AdFormat Format = AdFormat::Interstitial;
  std::string BlockId;
  double SecondsShown = 0.0;
  // Seconds until the close button appears; 0 once it is there.
  double SecondsUntilCloseButton = 0.0;
  bool CloseButtonVisible = false;
  // Rewarded ads: seconds until closing earns the reward; 0 once it does.
  double SecondsUntilReward = 0.0;
  // The consent allowed personalised ads when it was loaded.
  bool Personalised = false;
};

}  // namespace engine
