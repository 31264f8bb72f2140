/*
 * Runs the ads SDK once per frame on unscaled time; the test network and the SDK get their block
 * identifiers from the same settings.
 */
#include "engine/ads/ads_system.h"

#include "engine/core/time.h"

namespace engine {

std::unique_ptr<AdsSystem> AdsSystem::WithTestNetwork(const AdsSettings& settings) {
  auto system = std::make_unique<AdsSystem>(std::make_unique<TestAdNetwork>(settings.Blocks, settings.Network));
  system->Sdk().SetBlocks(settings.Blocks);
  return system;
}

TestAdNetwork* AdsSystem::FindTestNetwork() { return dynamic_cast<TestAdNetwork*>(&_sdk.Provider()); }

void AdsSystem::OnFrameBegin() { _sdk.BeginFrame(Time::UnscaledDeltaTime()); }

}  // namespace engine
