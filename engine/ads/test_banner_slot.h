#pragma once
// TestBannerSlot: one banner of the test-ad network that is loaded and on screen, for drawing.
#include <string>

#include "engine/ads/ad_id.h"
#include "engine/ads/ad_position.h"
#include "engine/ads/ad_size.h"

namespace engine {

struct TestBannerSlot {
  AdId Ad = NO_AD;
  std::string BlockId;
  AdSize Size;
  AdPosition Position = AdPosition::BottomCenter;
  bool Personalised = false;
};

}  // namespace engine
