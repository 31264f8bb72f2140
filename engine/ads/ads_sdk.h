#pragma once
// AdsSdk: the advertising SDK as the game sees it — the consent switch, and the factory of
// banners, interstitials and rewarded ads, all served by one provider (the local test-ad network
// in the game, a scripted provider in tests). No network traffic is made here.
//
// Threading: every call below is main-thread only. Providers may report on worker threads; their
// events wait in a queue until DeliverPending, which the engine calls at the start of each frame,
// so subscribers run as plain main-thread code and need no locks.
//
//   auto ad = sdk.CreateInterstitial(blockId);
//   ad->OnDismissed.Subscribe(this, &Controller::HandleDismissed);
//   ad->Load();
//   ...                      // later frames: if (ad->IsLoaded()) ad->Show();
//   ad->Destroy();           // or drop the pointer; late events for it are dropped
//
// Every call is written to the engine log as "ads: ..." (consent, create, load, show, hide,
// destroy; and each event as it is delivered). Queries (HasUserConsent, IsLoaded) are not.
#include <cstddef>
#include <memory>
#include <string>
#include <utility>

#include "engine/ads/ad_block_ids.h"
#include "engine/ads/ad_position.h"
#include "engine/ads/ad_provider.h"
#include "engine/ads/ad_size.h"
#include "engine/ads/banner_view.h"
#include "engine/ads/interstitial_ad.h"
#include "engine/ads/rewarded_ad.h"

namespace engine {

class AdHub;

class AdsSdk {
 public:
  explicit AdsSdk(std::unique_ptr<AdProvider> provider);
  // Ads still owned by the game turn inert; the provider stops before the queue goes.
  ~AdsSdk();
  AdsSdk(const AdsSdk&) = delete;
  AdsSdk& operator=(const AdsSdk&) = delete;

  // The SDK the game talks to: the most recently constructed one still alive; null when the
  // program runs without ads.
  static AdsSdk* Current();

  // Whether personalised ads are allowed. Not given until set; logged as "ads: consent true".
  void SetUserConsent(bool consent);
  bool HasUserConsent() const { return _consent; }

  // The block identifiers the game requests (from ads.json); empty until set.
  void SetBlocks(AdBlockIds blocks) { _blocks = std::move(blocks); }
  const AdBlockIds& Blocks() const { return _blocks; }

  // blockId: the network's ad unit, normally one of Blocks(). The ads belong to the caller.
  std::unique_ptr<BannerView> CreateBanner(const std::string& blockId, AdSize size = AdSize::Banner(),
                                           AdPosition position = AdPosition::BottomCenter);
  std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& blockId);
  std::unique_ptr<RewardedAd> CreateRewarded(const std::string& blockId);

  // Start of each frame: the provider's time advances by the frame's real (unscaled) seconds,
  // then every queued event reaches its ad's subscribers, oldest first. Events posted while this
  // runs — including by the handlers — wait for the next call.
  void BeginFrame(double unscaledSeconds);
  // The delivery alone (tests that drive time themselves).
  void DeliverPending();

  AdProvider& Provider();
  // Events waiting for the next delivery, and ads created and not yet destroyed.
  size_t PendingEvents() const;
  size_t LiveAds() const;

 private:
  std::shared_ptr<AdHub> _hub;
  AdBlockIds _blocks;
  AdsSdk* _previousCurrent = nullptr;
  bool _consent = false;
};

}  // namespace engine
