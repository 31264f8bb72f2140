/*
 * Creates the ads around one shared hub and drives the provider and event delivery each frame. The
 * SDK and its running deliveries hold the hub strongly while the ads hold it weakly, which is why
 * leftover ads turn inert once the SDK is gone.
 */
#include "engine/ads/ads_sdk.h"

#include <cassert>

#include "engine/ads/internal/ad_hub.h"
#include "engine/core/log.h"

namespace engine {
namespace {

AdsSdk* g_current = nullptr;

}  // namespace

// With A current, building B saves A in B, and B's destructor makes A current again.
AdsSdk::AdsSdk(std::unique_ptr<AdProvider> provider)
    : _hub(std::make_shared<AdHub>(std::move(provider))), _previousCurrent(g_current) {
  g_current = this;
}

AdsSdk::~AdsSdk() {
  if (g_current == this) g_current = _previousCurrent;
}

AdsSdk* AdsSdk::Current() { return g_current; }

void AdsSdk::SetUserConsent(bool consent) {
  assert(_hub->OnMainThread() && "the consent is set on the main thread");
  LogInfo(consent ? "ads: consent true" : "ads: consent false");
  // Kept here for HasUserConsent; the provider gets its own notice for the loads that follow.
  _consent = consent;
  _hub->Provider().SetUserConsent(consent);
}

std::unique_ptr<BannerView> AdsSdk::CreateBanner(const std::string& blockId, AdSize size, AdPosition position) {
  LogInfo("ads: banner create " + blockId + " " + std::to_string(size.Width) + "x" + std::to_string(size.Height) +
          " " + std::string(AdPositionName(position)));
  return std::unique_ptr<BannerView>(new BannerView(_hub, blockId, size, position));
}

std::unique_ptr<InterstitialAd> AdsSdk::CreateInterstitial(const std::string& blockId) {
  LogInfo("ads: interstitial create " + blockId);
  return std::unique_ptr<InterstitialAd>(new InterstitialAd(_hub, blockId));
}

std::unique_ptr<RewardedAd> AdsSdk::CreateRewarded(const std::string& blockId) {
  LogInfo("ads: rewarded create " + blockId);
  return std::unique_ptr<RewardedAd>(new RewardedAd(_hub, blockId));
}

void AdsSdk::BeginFrame(double unscaledSeconds) {
  // A handler may destroy the SDK itself; the hub lives until the delivery is over.
  std::shared_ptr<AdHub> hub = _hub;
  // Time advances before delivery, so events posted during Advance go out in the same frame. A
  // negative or NaN step becomes 0: -0.5 gives 0, while 0.016 passes unchanged.
  hub->Provider().Advance(unscaledSeconds > 0.0 ? unscaledSeconds : 0.0);
  hub->DeliverPending();
}

void AdsSdk::DeliverPending() {
  // The local copy keeps the hub alive for the same reason as in BeginFrame.
  std::shared_ptr<AdHub> hub = _hub;
  hub->DeliverPending();
}

AdProvider& AdsSdk::Provider() { return _hub->Provider(); }
size_t AdsSdk::PendingEvents() const { return _hub->Queue().Size(); }
size_t AdsSdk::LiveAds() const { return _hub->LiveAds(); }

}  // namespace engine
