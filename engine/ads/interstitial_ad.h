#pragma once
// InterstitialAd: a full-screen ad shown between moments of play. Made by
// AdsSdk::CreateInterstitial; see FullScreenAd for its states and events.
#include <memory>
#include <string>

#include "engine/ads/full_screen_ad.h"

namespace engine {

class InterstitialAd final : public FullScreenAd {
 private:
  friend class AdsSdk;
  InterstitialAd(const std::shared_ptr<AdHub>& hub, std::string blockId)
      : FullScreenAd(hub, AdFormat::Interstitial, std::move(blockId)) {}
};

}  // namespace engine
