// The ads system in the engine's frame: delivery before the frame's behaviours run, timers on
// real time.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/ads/ads_system.h"
#include "engine/core/behaviour.h"
#include "engine/core/time.h"
#include "tests/engine/ads/ad_listener.h"
#include "tests/engine/ads/ads_log.h"
#include "tests/engine/ads/scripted_sdk.h"
#include "tests/support/test_world.h"

namespace engine {
namespace {

using test::AdListener;
using test::AdsLog;

// Notes, at each of its frame updates, what the listener had heard by then.
class FrameProbe : public Behaviour {
 public:
  explicit FrameProbe(const AdListener* listener) : _listener(listener) {}
  std::vector<size_t> HeardAtFrame;
  // Stores a count per frame, so the order of delivery and update can be read afterwards: an event
  // delivered before this update is already included.
  void OnFrame() override { HeardAtFrame.push_back(_listener->Heard.size()); }

 private:
  const AdListener* _listener;
};

TEST(AdsSystem, EventsFromWorkerThreadsAreDeliveredAtTheStartOfTheNextFrameBeforeAnyUpdate) {
  testing_support::TestWorld world;
  auto provider = std::make_unique<ScriptedAdProvider>();
  // Taken before the pointer is moved into the system. The provider object itself does not move,
  // so the reference stays good as long as the system keeps it.
  ScriptedAdProvider& network = *provider;
  AdsSystem* ads = world.Engine().AddSystem(std::make_unique<AdsSystem>(std::move(provider)));
  EXPECT_EQ(AdsSdk::Current(), &ads->Sdk());
  EXPECT_EQ(ads->FindTestNetwork(), nullptr);

  auto ad = ads->Sdk().CreateInterstitial("R-2");
  AdListener listener;
  listener.Listen(*ad);
  auto* probe = world.Engine().CreateObject("probe")->AddComponent<FrameProbe>(&listener);
  ad->Load();
  world.Step();
  // Joining at once means the answer has been given before the next step, so the test has no race.
  // The listener must still have heard nothing.
  std::thread([&] { network.FinishLoad(ad->Id()); }).join();
  EXPECT_TRUE(listener.Heard.empty());
  world.Step();
  // The first frame saw no event and the second saw one. Delivery after the updates would give 0
  // and 0.
  EXPECT_EQ(probe->HeardAtFrame, (std::vector<size_t>{0, 1}));
  // The handler ran on the thread that steps the world, not on the worker that answered.
  EXPECT_EQ(listener.Threads.at(0), std::this_thread::get_id());
}

TEST(AdsSystem, TheTestNetworkRunsOnRealTimeWhileTheGameIsPaused) {
  AdsLog log;
  testing_support::TestWorld world(0.1);
  AdsSettings settings;
  settings.Blocks = AdBlockIds{"T-1", "T-2", "T-3"};
  settings.Network.LoadLatencySeconds = 1.0;
  settings.Network.CloseButtonDelaySeconds = 2.0;
  AdsSystem* ads = world.Engine().AddSystem(AdsSystem::WithTestNetwork(settings));
  TestAdNetwork* network = ads->FindTestNetwork();
  ASSERT_NE(network, nullptr);
  EXPECT_EQ(ads->Sdk().Blocks().Interstitial, "T-2");

  world.Step();
  // With the time scale at zero, timers that counted scaled time would stand still and the load
  // below would not finish.
  Time::SetTimeScale(0.0f);
  auto ad = ads->Sdk().CreateInterstitial(ads->Sdk().Blocks().Interstitial);
  ad->Load();
  // At 0.1 s a step, 10 steps cover the 1 s load latency, and the 20 steps after Show cover the 2
  // s close button delay.
  world.Step(10);
  EXPECT_TRUE(ad->IsLoaded());
  ad->Show();
  world.Step(20);
  EXPECT_TRUE(network->Screen().CloseButtonVisible);
  EXPECT_TRUE(network->Close());
}

}  // namespace
}  // namespace engine
