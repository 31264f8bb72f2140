#pragma once
// The network's ad units the game requests, one per format. They come from ads.json only; with
// no readable file they are empty and every load fails with an invalid request.
#include <string>

#include "engine/ads/ad_format.h"

namespace engine {

struct AdBlockIds {
  std::string Banner;
  std::string Interstitial;
  std::string Rewarded;

  const std::string& For(AdFormat format) const {
    switch (format) {
      case AdFormat::Banner: return Banner;
      case AdFormat::Interstitial: return Interstitial;
      case AdFormat::Rewarded: return Rewarded;
    }
    return Banner;
  }
};

}  // namespace engine
