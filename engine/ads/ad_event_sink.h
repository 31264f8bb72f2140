#pragma once
// AdEventSink: where a provider posts its events. Post may be called from any thread at any time
// while the provider is attached; it never calls back into the game.
#include "engine/ads/ad_event.h"

namespace engine {

class AdEventSink {
 public:
  virtual ~AdEventSink() = default;
  virtual void Post(AdEvent event) = 0;
};

}  // namespace engine
