#pragma once
// AdsSystem: the ads SDK's place in the frame. At the start of each frame it advances the
// provider's clock by the frame's real time (ads run on while the game is paused or slowed) and
// delivers the queued ad events, so the game's handlers run before any behaviour's first-frame
// hook or update of that frame.
//
//   engine.AddSystem(AdsSystem::WithTestNetwork(AdsSettingsFile::Load(path).Settings));
//   AdsSdk::Current()->CreateInterstitial(AdsSdk::Current()->Blocks().Interstitial);
#include <memory>

#include "engine/ads/ad_provider.h"
#include "engine/ads/ads_sdk.h"
#include "engine/ads/ads_settings.h"
#include "engine/ads/test_ad_network.h"
#include "engine/core/system.h"

namespace engine {

class AdsSystem final : public System {
 public:
  explicit AdsSystem(std::unique_ptr<AdProvider> provider) : _sdk(std::move(provider)) {}
  // The local test-ad network over the settings, with the SDK's block identifiers set from them.
  static std::unique_ptr<AdsSystem> WithTestNetwork(const AdsSettings& settings);

  AdsSdk& Sdk() { return _sdk; }
  // The provider when it is the local test-ad network (drawing, automation); null otherwise.
  TestAdNetwork* FindTestNetwork();

  void OnFrameBegin() override;

 private:
  AdsSdk _sdk;
};

}  // namespace engine
