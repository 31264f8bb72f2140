#pragma once
// The ads SDK over a scripted network, for tests that decide every answer.
#include <memory>
#include <utility>

#include "engine/ads/ads_sdk.h"
#include "engine/ads/scripted_ad_provider.h"

namespace engine::test {

struct ScriptedSdk {
  ScriptedSdk() : ScriptedSdk(std::make_unique<ScriptedAdProvider>()) {}
  ScriptedAdProvider& Network;
  AdsSdk Sdk;

 private:
  explicit ScriptedSdk(std::unique_ptr<ScriptedAdProvider> provider) : Network(*provider), Sdk(std::move(provider)) {}
};

}  // namespace engine::test
