#pragma once
// AdEventQueue: the hand-over point between the threads providers post from and the main thread.
// The only lock of the module lives here; nothing the game calls waits on it for longer than a
// vector append or swap.
#include <cstddef>
#include <mutex>
#include <vector>

#include "engine/ads/ad_event_sink.h"

namespace engine {

struct QueuedAdEvent {
  AdEvent Event;
  // Raised by the SDK itself in answer to a game call (a show without a loaded ad): it reports
  // the refusal and does not move the ad's state.
  bool FromSdk = false;
};

class AdEventQueue final : public AdEventSink {
 public:
  // Any thread.
  void Post(AdEvent event) override;
  void PostFromSdk(AdEvent event);
  // Everything posted so far, oldest first; the queue is empty afterwards.
  std::vector<QueuedAdEvent> TakeAll();
  size_t Size() const;

 private:
  mutable std::mutex _mutex;
  std::vector<QueuedAdEvent> _events;
};

}  // namespace engine
