#pragma once
// ScriptedAdProvider: a provider for tests. It records what the SDK asked for and answers only
// when the test says so — from the main thread or from any worker thread, exactly as a real
// network's callbacks would arrive. Every method is safe to call from any thread.
//
//   auto provider = std::make_unique<ScriptedAdProvider>();
//   ScriptedAdProvider& network = *provider;
//   AdsSdk sdk(std::move(provider));
//   ... game code creates and loads an interstitial ...
//   network.FinishLoad(network.LatestAd(AdFormat::Interstitial));
//   sdk.DeliverPending();  // the game's loaded handler runs here
#include <atomic>
#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/ads/ad_provider.h"

namespace engine {

class ScriptedAdProvider final : public AdProvider {
 public:
  enum class CallKind { Consent, Create, Load, Show, Hide, Destroy };
  struct Call {
    CallKind Kind = CallKind::Create;
    AdId Ad = NO_AD;  // NO_AD for Consent
    AdFormat Format = AdFormat::Interstitial;
    std::string BlockId;
    bool Consent = false;  // Consent only
  };

  // --- what the SDK asked for ---
  std::vector<Call> Calls() const;
  size_t CountCalls(CallKind kind, AdFormat format) const;
  // The most recently created ad of a format, NO_AD when none.
  AdId LatestAd(AdFormat format) const;
  // Created and not yet destroyed.
  bool IsAlive(AdId ad) const;
  // The last consent passed, none before the first.
  std::optional<bool> Consent() const;

  // --- answers, each posted as one event ---
  void FinishLoad(AdId ad);
  void FailLoad(AdId ad, AdError error = AdError{AdErrorCode::NoFill, "scripted no fill"});
  void ReportShown(AdId ad);
  void FailShow(AdId ad, AdError error = AdError{AdErrorCode::Internal, "scripted show failure"});
  void ReportRewarded(AdId ad, Reward reward);
  void ReportDismissed(AdId ad);
  // Any event at all, also ones that do not fit (to test that they are dropped).
  void Post(AdEvent event);

  // --- AdProvider ---
  void Attach(AdEventSink& sink) override { _sink.store(&sink); }
  void SetUserConsent(bool consent) override;
  void Create(const AdSlot& slot) override;
  void Load(AdId ad, const AdRequest& request) override;
  void Show(AdId ad) override;
  void Hide(AdId ad) override;
  void Destroy(AdId ad) override;

 private:
  void Record(CallKind kind, AdId ad);

  mutable std::mutex _mutex;
  std::vector<Call> _calls;
  std::vector<AdSlot> _created;
  std::vector<AdId> _destroyed;
  std::atomic<AdEventSink*> _sink{nullptr};
};

}  // namespace engine
