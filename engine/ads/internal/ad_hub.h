#pragma once
// AdHub: the state shared by the SDK facade and the ad objects it made — the provider, the
// event queue and the table of live ads. Ad objects hold it weakly, so an ad that outlives its
// SDK turns inert instead of reaching freed memory.
//
// Everything except the queue's Post is main-thread only.
#include <cstddef>
#include <memory>
#include <thread>
#include <unordered_map>

#include "engine/ads/ad_id.h"
#include "engine/ads/ad_provider.h"
#include "engine/ads/internal/ad_event_queue.h"

namespace engine {

class AdObject;

class AdHub {
 public:
  explicit AdHub(std::unique_ptr<AdProvider> provider);
  // The provider goes first, so no thread of it can post into a queue that is gone.
  ~AdHub();
  AdHub(const AdHub&) = delete;
  AdHub& operator=(const AdHub&) = delete;

  AdProvider& Provider() { return *_provider; }
  AdEventQueue& Queue() { return _queue; }

  // A fresh id for `ad`, which receives its events until Unregister.
  AdId Register(AdObject& ad);
  void Unregister(AdId ad);
  size_t LiveAds() const { return _live.size(); }

  // Hands every queued event to its ad, in the order posted. Events of ads no longer live are
  // dropped, including ads destroyed by an earlier handler of the same delivery; events posted
  // meanwhile wait for the next delivery.
  void DeliverPending();

  bool OnMainThread() const { return std::this_thread::get_id() == _mainThread; }

 private:
  AdEventQueue _queue;
  std::unique_ptr<AdProvider> _provider;
  std::unordered_map<AdId, AdObject*> _live;
  AdId _lastId = NO_AD;
  std::thread::id _mainThread;
  bool _delivering = false;
};

}  // namespace engine
