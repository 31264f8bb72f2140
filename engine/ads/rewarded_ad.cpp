/*
 * Logs the earned reward and raises OnRewarded; FullScreenAd calls this only while the ad is
 * showing.
 */
#include "engine/ads/rewarded_ad.h"

#include <string>

#include "engine/ads/internal/raise_detached.h"
#include "engine/core/log.h"

namespace engine {

void RewardedAd::DeliverReward(const Reward& reward) {
  LogInfo("ads: rewarded reward " + std::to_string(reward.Amount) + " " + reward.Type);
  RaiseDetached(OnRewarded, reward);
}

}  // namespace engine
