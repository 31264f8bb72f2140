/*
 * Gives ads their ids and routes queued provider events to the live ad each one names.
 */
#include "engine/ads/internal/ad_hub.h"

#include <cassert>

#include "engine/ads/ad_object.h"

namespace engine {

AdHub::AdHub(std::unique_ptr<AdProvider> provider)
    : _provider(std::move(provider)), _mainThread(std::this_thread::get_id()) {
  assert(_provider && "the ads SDK needs a provider");
  _provider->Attach(_queue);
}

AdHub::~AdHub() { _provider.reset(); }

AdId AdHub::Register(AdObject& ad) {
  assert(OnMainThread() && "ads are created on the main thread");
  // Counting up means a destroyed ad's id is not handed out again, so its late events find no
  // entry in the table.
  const AdId id = ++_lastId;
  _live.emplace(id, &ad);
  return id;
}

void AdHub::Unregister(AdId ad) { _live.erase(ad); }

void AdHub::DeliverPending() {
  assert(OnMainThread() && "ad events are delivered on the main thread");
  assert(!_delivering && "DeliverPending must not be called from an ad event handler");
  // Where asserts are compiled out, a nested call returns here and leaves the running batch
  // undisturbed.
  if (_delivering) return;
  // The destructor clears the flag even when a handler throws.
  struct DeliveringScope {
    bool& flag;
    explicit DeliveringScope(bool& f) : flag(f) { flag = true; }
    ~DeliveringScope() { flag = false; }
  } scope(_delivering);

  const std::vector<QueuedAdEvent> batch = _queue.TakeAll();
  for (const QueuedAdEvent& queued : batch) {
    // Looked up per event: a handler may have destroyed this ad, or freed it, a moment ago.
    auto it = _live.find(queued.Event.Ad);
    if (it == _live.end()) continue;
    it->second->Deliver(queued.Event, queued.FromSdk);
  }
}

}  // namespace engine
