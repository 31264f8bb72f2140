/*
 * Collects ad events under one lock and hands them over as a batch, with a flag telling provider
 * events from SDK refusals.
 */
#include "engine/ads/internal/ad_event_queue.h"

#include <utility>

namespace engine {

void AdEventQueue::Post(AdEvent event) {
  std::lock_guard lock(_mutex);
  _events.push_back(QueuedAdEvent{std::move(event), false});
}

void AdEventQueue::PostFromSdk(AdEvent event) {
  std::lock_guard lock(_mutex);
  _events.push_back(QueuedAdEvent{std::move(event), true});
}

std::vector<QueuedAdEvent> AdEventQueue::TakeAll() {
  std::vector<QueuedAdEvent> taken;
  std::lock_guard lock(_mutex);
  // Swapping with an empty vector empties the queue without copying events.
  taken.swap(_events);
  return taken;
}

size_t AdEventQueue::Size() const {
  std::lock_guard lock(_mutex);
  return _events.size();
}

}  // namespace engine
