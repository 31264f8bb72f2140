#pragma once
// TestAdNetwork: the local stand-in for an ad network. It serves the blocks of ads.json with
// test ads, answers loads after a simulated latency, and puts a full-screen "test ad" on screen
// whose close button appears after a few seconds. Its clock is the engine's real time, fed
// through Advance once per frame, so runs are repeatable frame by frame; no thread and no
// network traffic is involved.
//
// Answers depend on the mode at the time of the call (TestAdMode): fill, nofill, fail or slow.
// A load for a block that ads.json does not list for that format fails at once with an invalid
// request. Main thread only, like every provider call; the answers still travel through the
// SDK's queue and reach the game at the next delivery.
#include <cstddef>
#include <map>
#include <optional>
#include <random>
#include <vector>

#include "engine/ads/ad_block_ids.h"
#include "engine/ads/ad_provider.h"
#include "engine/ads/test_ad_network_settings.h"
#include "engine/ads/test_ad_screen.h"
#include "engine/ads/test_banner_slot.h"

namespace engine {

class TestAdNetwork final : public AdProvider {
 public:
  TestAdNetwork(AdBlockIds blocks, TestAdNetworkSettings settings);

  // Applies to loads and shows that come after (the `--ads MODE` of a run).
  void SetMode(TestAdMode mode);
  TestAdMode Mode() const { return _settings.Mode; }
  const TestAdNetworkSettings& Settings() const { return _settings; }
  const AdBlockIds& Blocks() const { return _blocks; }

  // --- the full-screen test ad, for drawing and for the automation ---
  bool IsShowing() const { return _screen.has_value(); }
  TestAdScreen Screen() const;
  double SecondsUntilCloseButton() const { return Screen().SecondsUntilCloseButton; }
  // Presses the close button as a player would: false when no ad is on screen or its button has
  // not appeared yet. A rewarded ad on screen for its watch time reports the reward first; then
  // the ad is dismissed.
  bool Close();

  // Banners that are loaded and shown, oldest first.
  std::vector<TestBannerSlot> VisibleBanners() const;
  // Loads waiting for their latency to pass.
  size_t PendingLoads() const;

  // --- AdProvider ---
  void Attach(AdEventSink& sink) override { _sink = &sink; }
  void SetUserConsent(bool consent) override { _consent = consent; }
  void Create(const AdSlot& slot) override;
  void Load(AdId ad, const AdRequest& request) override;
  void Show(AdId ad) override;
  void Hide(AdId ad) override;
  void Destroy(AdId ad) override;
  void Advance(double unscaledSeconds) override;

 private:
  enum class Phase { Idle, Loading, Ready, Consumed };
  struct Unit {
    AdSlot Slot;
    Phase Stage = Phase::Idle;
    double DueTime = 0.0;           // Loading: when the answer is posted
    std::optional<AdError> Outcome;  // Loading: the failure to report, or none to fill
    bool Visible = false;            // banners
    bool Personalised = false;
  };
  struct OnScreen {
    AdId Ad = NO_AD;
    double ShownAt = 0.0;
  };

  void Post(AdEvent event);
  std::optional<AdError> DecideLoad(const AdSlot& slot, double& latency);
  bool DrawFill();

  AdBlockIds _blocks;
  TestAdNetworkSettings _settings;
  AdEventSink* _sink = nullptr;
  std::map<AdId, Unit> _units;
  std::optional<OnScreen> _screen;
  std::mt19937 _random;
  double _now = 0.0;
  bool _consent = false;
};

}  // namespace engine
