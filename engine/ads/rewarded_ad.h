#pragma once
// RewardedAd: a full-screen ad that grants a reward when watched long enough. Made by
// AdsSdk::CreateRewarded; see FullScreenAd for its states and events. When the player earns the
// reward, OnRewarded comes before OnDismissed, in the same delivery.
#include <memory>
#include <string>

#include "engine/ads/full_screen_ad.h"
#include "engine/ads/reward.h"
#include "engine/core/action.h"

namespace engine {

class RewardedAd final : public FullScreenAd {
 public:
  Action<const Reward&> OnRewarded;

 private:
  friend class AdsSdk;
  RewardedAd(const std::shared_ptr<AdHub>& hub, std::string blockId)
      : FullScreenAd(hub, AdFormat::Rewarded, std::move(blockId)) {}
  void DeliverReward(const Reward& reward) override;
};

}  // namespace engine
