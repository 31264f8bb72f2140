#pragma once
// How the local test-ad network behaves. Defaults are the values used when ads.json does not
// say otherwise (or cannot be read).
#include <cstdint>

#include "engine/ads/ad_error.h"
#include "engine/ads/reward.h"
#include "engine/ads/test_ad_mode.h"

namespace engine {

struct TestAdNetworkSettings {
  // Upper bound of every duration below, seconds.
  static constexpr double MAX_SECONDS = 600.0;

  TestAdMode Mode = TestAdMode::Fill;
  // Fill mode: share of loads that fill, 0..1; the rest report no fill.
  double FillRate = 1.0;
  // Seconds from a load to its answer in fill, nofill and fail modes, 0..MAX_SECONDS.
  double LoadLatencySeconds = 1.0;
  // Seconds from a load to its answer in slow mode, 0..MAX_SECONDS.
  double SlowLoadLatencySeconds = 10.0;
  // Seconds a full-screen test ad is on screen before its close button appears, 0..MAX_SECONDS.
  double CloseButtonDelaySeconds = 3.0;
  // Seconds a rewarded test ad must be on screen before closing it earns the reward,
  // 0..MAX_SECONDS. Closing earlier dismisses it without a reward.
  double RewardWatchSeconds = 5.0;
  // What an earned reward grants.
  Reward Grant{1, ""};
  // Fail mode: whether loads fail (with FailureCode), and whether loaded ads fail to show.
  bool FailLoads = true;
  bool FailShows = false;
  AdErrorCode FailureCode = AdErrorCode::Network;
  // Seed of the fill-rate draws, so a run is repeatable.
  uint32_t Seed = 1;
};

}  // namespace engine
