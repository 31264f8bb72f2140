#pragma once
// Everything assets/settings/ads.json holds: the block identifiers the game requests and the
// behaviour of the local test-ad network that serves them.
#include "engine/ads/ad_block_ids.h"
#include "engine/ads/test_ad_network_settings.h"

namespace engine {

struct AdsSettings {
  AdBlockIds Blocks;
  TestAdNetworkSettings Network;
};

}  // namespace engine
