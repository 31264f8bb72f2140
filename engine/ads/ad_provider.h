#pragma once
// AdProvider: the ad network behind the SDK. The SDK calls it on the main thread only; the
// provider answers by posting events to the sink it was attached to, from whatever thread it
// likes, and never calls the game directly.
//
// Contract:
//   - Attach is called once, before any other call; the sink stays valid until the provider is
//     destroyed. A provider that runs threads stops and joins them in its destructor.
//   - Every ad is announced with Create before Load, Show or Hide name it, and is ended with
//     Destroy; after Destroy the provider forgets it (events it still posts for it are dropped).
//   - Load is not called again for an ad while its earlier load is unanswered; Show only for a
//     full-screen ad whose Loaded event was delivered and that was not shown since.
#include "engine/ads/ad_event_sink.h"
#include "engine/ads/ad_id.h"
#include "engine/ads/ad_request.h"
#include "engine/ads/ad_slot.h"

namespace engine {

class AdProvider {
 public:
  virtual ~AdProvider() = default;

  virtual void Attach(AdEventSink& sink) = 0;
  // Whether personalised ads are allowed; applies to the loads that follow.
  virtual void SetUserConsent(bool /*consent*/) {}

  virtual void Create(const AdSlot& slot) = 0;
  // Answer with Loaded or FailedToLoad.
  virtual void Load(AdId ad, const AdRequest& request) = 0;
  // Full-screen ads: answer with Shown (then Rewarded, Dismissed) or FailedToShow.
  // Banners: appear once loaded; no answer.
  virtual void Show(AdId ad) = 0;
  // Banners only: take it off the screen, keep it loaded.
  virtual void Hide(AdId /*ad*/) {}
  virtual void Destroy(AdId ad) = 0;

  // Real (unscaled) seconds passed since the previous call, main thread: for providers that
  // simulate time. Called once per frame before the events are delivered.
  virtual void Advance(double /*unscaledSeconds*/) {}
};

}  // namespace engine
