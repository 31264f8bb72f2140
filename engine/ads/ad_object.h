#pragma once
// AdObject: what banners, interstitials and rewarded ads share — an id, a block identifier, and
// a Destroy after which the ad is inert: its calls are ignored and events still on their way
// for it are dropped, so no handler is ever called for a destroyed ad.
//
// Ad objects are made by AdsSdk and owned by the game (std::unique_ptr). Destroying the owner
// destroys the ad. Main thread only. An ad may be destroyed, and even freed, from inside one of
// its own event handlers.
#include <memory>
#include <string>
#include <string_view>

#include "engine/ads/ad_event.h"
#include "engine/ads/ad_format.h"
#include "engine/ads/ad_id.h"
#include "engine/ads/ad_slot.h"

namespace engine {

class AdHub;

class AdObject {
 public:
  virtual ~AdObject();
  AdObject(const AdObject&) = delete;
  AdObject& operator=(const AdObject&) = delete;

  AdId Id() const { return _id; }
  AdFormat Format() const { return _format; }
  const std::string& BlockId() const { return _blockId; }

  // Releases the ad on the network side. Safe to call more than once.
  void Destroy();
  // Destroyed by Destroy, or its SDK no longer exists.
  bool IsDestroyed() const;

 protected:
  // Registers with the hub and announces the ad to the provider.
  AdObject(const std::shared_ptr<AdHub>& hub, AdSlot slot);

  // The hub for an operation the game asked for, or null (with a warning naming the operation)
  // when the ad is destroyed or its SDK is gone.
  std::shared_ptr<AdHub> HubFor(std::string_view operation) const;
  // "ads: <format> <what>" to the engine log.
  void LogCall(std::string_view what) const;

 private:
  friend class AdHub;
  // One event for this ad, on the main thread. fromSdk: the SDK's own answer to a game call,
  // which reports without moving the ad's state. The ad may be freed by the handlers it calls,
  // so implementations touch no member after raising.
  virtual void Deliver(const AdEvent& event, bool fromSdk) = 0;

  std::weak_ptr<AdHub> _hub;
  AdId _id = NO_AD;
  AdFormat _format;
  std::string _blockId;
  bool _destroyed = false;
};

}  // namespace engine
