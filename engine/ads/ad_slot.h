#pragma once
// AdSlot: what a provider is told about an ad when the game creates it.
#include <string>

#include "engine/ads/ad_format.h"
#include "engine/ads/ad_id.h"
#include "engine/ads/ad_position.h"
#include "engine/ads/ad_size.h"

namespace engine {

struct AdSlot {
  AdId Ad = NO_AD;
  AdFormat Format = AdFormat::Interstitial;
  std::string BlockId;
  AdSize Size;                                   // banners only
  AdPosition Position = AdPosition::BottomCenter;  // banners only
};

}  // namespace engine
