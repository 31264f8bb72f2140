// The local test-ad network: its modes, latency, fill rate, the full-screen test ad and banners.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/test_ad_network.h"
#include "tests/engine/ads/ad_listener.h"
#include "tests/engine/ads/ads_log.h"
#include "tests/engine/ads/scripted_sdk.h"

namespace engine {
namespace {

using test::AdListener;
using test::AdsLog;

constexpr double FRAME = 1.0 / 60.0;

AdBlockIds TestBlocks() { return AdBlockIds{"T-M-TEST-1", "T-M-TEST-2", "T-M-TEST-3"}; }

// The numbers are chosen to be told apart. The reward needs 5 s but the close button comes at 3 s,
// which leaves a span where an ad can be closed without its reward, and the slow latency is ten
// times the normal one.
TestAdNetworkSettings TestSettings() {
  TestAdNetworkSettings settings;
  settings.LoadLatencySeconds = 1.0;
  settings.SlowLoadLatencySeconds = 10.0;
  settings.CloseButtonDelaySeconds = 3.0;
  settings.RewardWatchSeconds = 5.0;
  settings.Grant = Reward{2, "Drink"};
  return settings;
}

// The SDK over a test network, run frame by frame at 60 frames per second.
struct NetworkSdk {
  explicit NetworkSdk(TestAdNetworkSettings settings = TestSettings(), AdBlockIds blocks = TestBlocks())
      : NetworkSdk(std::make_unique<TestAdNetwork>(std::move(blocks), std::move(settings))) {}
  // Must stay declared before Sdk. Members are initialised in declaration order, and the private
  // constructor has to bind this reference before Sdk takes over the pointer; the other way round
  // it would dereference an emptied one.
  TestAdNetwork& Network;
  AdsSdk Sdk;

  void RunSeconds(double seconds) {
    // Rounds to the nearest whole frame, so 2.5 s runs 150 frames even if the division comes out
    // slightly below that. Less than half a frame runs nothing.
    for (long frame = std::lround(seconds / FRAME); frame > 0; --frame) Sdk.BeginFrame(FRAME);
  }
  // Loads the ad, waits for its answer and puts it on screen; the shown event is delivered.
  void LoadAndShow(FullScreenAd& ad) {
    ad.Load();
    // One frame more than the latency, 61 frames for 1 s, so that rounding in the summed frame
    // times cannot leave the load unanswered.
    RunSeconds(Network.Settings().LoadLatencySeconds + FRAME);
    // A failed ASSERT returns only from this helper; the calling test carries on.
    ASSERT_TRUE(ad.IsLoaded());
    ad.Show();
    // A frame of zero length delivers the event without moving the ad's clock, so the countdowns
    // start from their full delay.
    Sdk.BeginFrame(0.0);
  }

 private:
  explicit NetworkSdk(std::unique_ptr<TestAdNetwork> network) : Network(*network), Sdk(std::move(network)) {}
};

// The ids must match those in TestBlocks, or the load fails as an invalid request. Every format
// other than Rewarded gives an interstitial, so banners are not to be passed in.
std::unique_ptr<FullScreenAd> CreateFullScreen(AdsSdk& sdk, AdFormat format) {
  if (format == AdFormat::Rewarded) return sdk.CreateRewarded("T-M-TEST-3");
  return sdk.CreateInterstitial("T-M-TEST-2");
}

TEST(TestAdNetwork, EachModeAnswersEveryFormatAfterItsLatency) {
  struct Case {
    TestAdMode Mode;
    double LatencySeconds;
    std::string Expected;
  };
  const std::vector<Case> cases = {
      {TestAdMode::Fill, 1.0, "loaded"},
      {TestAdMode::NoFill, 1.0, "failed to load no_fill"},
      {TestAdMode::Fail, 1.0, "failed to load network"},
      {TestAdMode::Slow, 10.0, "loaded"},
  };
  AdsLog log;
  for (const Case& c : cases) {
    for (AdFormat format : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded}) {
      SCOPED_TRACE(std::string(TestAdModeName(c.Mode)) + " " + std::string(AdFormatName(format)));
      NetworkSdk s;
      s.Network.SetMode(c.Mode);
      AdListener listener;
      // Holds the ad beyond the branch that creates it. Each branch needs the concrete type to
      // subscribe and load, and without the move the ad would be destroyed there, before its
      // answer.
      std::unique_ptr<AdObject> ad;
      if (format == AdFormat::Banner) {
        auto banner = s.Sdk.CreateBanner("T-M-TEST-1");
        listener.Listen(*banner);
        banner->Load();
        ad = std::move(banner);
      } else {
        auto fullScreen = CreateFullScreen(s.Sdk, format);
        listener.Listen(*fullScreen);
        fullScreen->Load();
        ad = std::move(fullScreen);
      }
      // For a 1 s latency this runs 58 frames, which must stay silent. The two frames that follow
      // complete 60, and the answer must have arrived by then.
      s.RunSeconds(c.LatencySeconds - 2 * FRAME);
      EXPECT_TRUE(listener.Heard.empty()) << "answered before the latency passed";
      s.RunSeconds(2 * FRAME);
      EXPECT_EQ(listener.Heard, std::vector<std::string>{c.Expected});
    }
  }
}

TEST(TestAdNetwork, AModeChangeAppliesToLoadsMadeAfterIt) {
  AdsLog log;
  NetworkSdk s;
  auto before = s.Sdk.CreateInterstitial("T-M-TEST-2");
  before->Load();
  // The first load is already waiting when the mode changes. It still fills, so the mode is read
  // when Load is called and not when the answer falls due.
  s.Network.SetMode(TestAdMode::NoFill);
  auto after = s.Sdk.CreateInterstitial("T-M-TEST-2");
  after->Load();
  s.RunSeconds(1.0 + FRAME);
  EXPECT_TRUE(before->IsLoaded());
  EXPECT_EQ(after->GetState(), FullScreenAd::State::FailedToLoad);
}

TEST(TestAdNetwork, FailModeWithFailingShowsLoadsAdsThatThenFailToShow) {
  TestAdNetworkSettings settings = TestSettings();
  settings.Mode = TestAdMode::Fail;
  // With failing loads switched off, Fail mode lets the load through, so the assertion in
  // LoadAndShow holds and the failure comes from Show with the configured code.
  settings.FailLoads = false;
  settings.FailShows = true;
  settings.FailureCode = AdErrorCode::Internal;
  AdsLog log;
  NetworkSdk s(settings);
  auto ad = s.Sdk.CreateInterstitial("T-M-TEST-2");
  AdListener listener;
  listener.Listen(*ad);
  s.LoadAndShow(*ad);
  EXPECT_EQ(listener.Heard, (std::vector<std::string>{"loaded", "failed to show internal"}));
  EXPECT_FALSE(s.Network.IsShowing());
}

// Loads `count` interstitials one after another and returns which of them filled.
std::vector<bool> FillPattern(double fillRate, uint32_t seed, int count) {
  TestAdNetworkSettings settings = TestSettings();
  settings.FillRate = fillRate;
  settings.Seed = seed;
  // With no latency, one frame is enough to answer each load, so the loop runs a single frame per
  // ad.
  settings.LoadLatencySeconds = 0.0;
  // A new network for each call starts the random sequence from the seed again, which is what
  // makes two calls comparable.
  NetworkSdk s(settings);
  std::vector<bool> filled;
  for (int i = 0; i < count; ++i) {
    auto ad = s.Sdk.CreateInterstitial("T-M-TEST-2");
    ad->Load();
    s.Sdk.BeginFrame(FRAME);
    filled.push_back(ad->IsLoaded());
  }
  return filled;
}

TEST(TestAdNetwork, TheFillRateDecidesTheShareOfLoadsThatFillAndTheSeedMakesItRepeatable) {
  AdsLog log;
  const auto countFilled = [](const std::vector<bool>& pattern) {
    return static_cast<int>(std::count(pattern.begin(), pattern.end(), true));
  };
  EXPECT_EQ(countFilled(FillPattern(0.0, 1, 50)), 0);
  EXPECT_EQ(countFilled(FillPattern(1.0, 1, 50)), 50);
  // Of 400 loads at a rate of one half, 200 are expected with a standard deviation of 10, so the
  // bounds of 150 and 250 lie five deviations away. The fixed seed keeps the result the same from
  // run to run.
  const std::vector<bool> half = FillPattern(0.5, 7, 400);
  EXPECT_GT(countFilled(half), 150);
  EXPECT_LT(countFilled(half), 250);
  EXPECT_EQ(FillPattern(0.5, 7, 400), half);
  EXPECT_NE(FillPattern(0.5, 8, 400), half);
}

TEST(TestAdNetwork, TheCloseButtonAppearsAfterItsDelayAndOnlyThenDismissesTheAd) {
  AdsLog log;
  NetworkSdk s;
  auto ad = s.Sdk.CreateInterstitial("T-M-TEST-2");
  AdListener listener;
  listener.Listen(*ad);
  EXPECT_FALSE(s.Network.Close()) << "nothing to close";
  s.LoadAndShow(*ad);
  ASSERT_TRUE(s.Network.IsShowing());
  EXPECT_EQ(listener.Heard, (std::vector<std::string>{"loaded", "shown"}));
  EXPECT_EQ(s.Network.Screen().Format, AdFormat::Interstitial);
  // The full delay is still left because LoadAndShow delivers the shown event with a zero-length
  // frame.
  EXPECT_NEAR(s.Network.SecondsUntilCloseButton(), 3.0, 1e-9);

  s.RunSeconds(2.5);
  // The tolerance is wider than above because 150 frame times have been added up by now.
  EXPECT_NEAR(s.Network.SecondsUntilCloseButton(), 0.5, 1e-6);
  EXPECT_FALSE(s.Network.Screen().CloseButtonVisible);
  EXPECT_FALSE(s.Network.Close());
  s.RunSeconds(0.5);
  EXPECT_TRUE(s.Network.Screen().CloseButtonVisible);
  // An exact comparison: once the delay has passed, the remaining time is held at zero and does
  // not go negative.
  EXPECT_EQ(s.Network.SecondsUntilCloseButton(), 0.0);

  EXPECT_TRUE(s.Network.Close());
  EXPECT_FALSE(s.Network.IsShowing());
  // Close takes the ad off the screen at once but only queues the event, so the game hears of it
  // one frame later.
  EXPECT_EQ(listener.Heard.size(), 2u) << "the dismissal is delivered with the next frame";
  s.Sdk.BeginFrame(FRAME);
  EXPECT_EQ(listener.Heard, (std::vector<std::string>{"loaded", "shown", "dismissed"}));
  EXPECT_EQ(ad->GetState(), FullScreenAd::State::Dismissed);
}

TEST(TestAdNetwork, ARewardedAdGrantsItsRewardOnlyWhenWatchedLongEnoughBeforeClosing) {
  struct Case {
    double SecondsOnScreen;
    std::vector<std::string> Expected;
  };
  // At 3.0 s the ad can be closed but earns nothing. 4.9 s is 294 frames and still too short,
  // while 5.0 s is 300 frames and just enough. At 9.0 s the reward is still granted only once.
  const std::vector<Case> cases = {
      {3.0, {"loaded", "shown", "dismissed"}},
      {4.9, {"loaded", "shown", "dismissed"}},
      {5.0, {"loaded", "shown", "rewarded 2 Drink", "dismissed"}},
      {9.0, {"loaded", "shown", "rewarded 2 Drink", "dismissed"}},
  };
  AdsLog log;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.SecondsOnScreen);
    NetworkSdk s;
    auto ad = s.Sdk.CreateRewarded("T-M-TEST-3");
    AdListener listener;
    listener.Listen(*ad);
    s.LoadAndShow(*ad);
    s.RunSeconds(c.SecondsOnScreen);
    // Compares two truth values: the countdown must read zero in exactly those cases that earn the
    // reward.
    EXPECT_EQ(s.Network.Screen().SecondsUntilReward == 0.0, c.SecondsOnScreen >= 5.0);
    ASSERT_TRUE(s.Network.Close());
    s.Sdk.BeginFrame(FRAME);
    EXPECT_EQ(listener.Heard, c.Expected);
  }
}

TEST(TestAdNetwork, ALoadForABlockTheSettingsDoNotServeFailsAtOnceAsAnInvalidRequest) {
  struct Case {
    const char* Name;
    AdBlockIds Blocks;
    std::string Requested;
  };
  // The second case asks for the rewarded block as an interstitial: an id that is configured, but
  // for another format, is refused like an unknown one.
  const std::vector<Case> cases = {
      {"unknown block", TestBlocks(), "T-M-TEST-9"},
      {"block of another format", TestBlocks(), "T-M-TEST-3"},
      {"no blocks configured", AdBlockIds{}, "T-M-TEST-2"},
  };
  AdsLog log;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    NetworkSdk s(TestSettings(), c.Blocks);
    auto ad = s.Sdk.CreateInterstitial(c.Requested);
    AdError reported;
    ad->OnFailedToLoad.Subscribe(&reported, 1, [&](const AdError& error) { reported = error; });
    ad->Load();
    // One frame is far less than the 1 s latency, so an answer here shows that the refusal does
    // not wait for it.
    s.Sdk.BeginFrame(FRAME);
    EXPECT_EQ(ad->GetState(), FullScreenAd::State::FailedToLoad);
    EXPECT_EQ(reported.Code, AdErrorCode::InvalidRequest);
    // The message must name both the block that was asked for and the setting to correct, so that
    // a wrong ads.json can be fixed from the log alone.
    EXPECT_NE(reported.Message.find(c.Requested), std::string::npos) << reported.Message;
    EXPECT_NE(reported.Message.find("blocks.interstitial in ads.json"), std::string::npos) << reported.Message;
  }
}

TEST(TestAdNetwork, OnlyOneFullScreenAdIsOnScreenAndDestroyingItTakesItOffSilently) {
  AdsLog log;
  NetworkSdk s;
  auto first = s.Sdk.CreateInterstitial("T-M-TEST-2");
  auto second = s.Sdk.CreateRewarded("T-M-TEST-3");
  AdListener secondListener;
  secondListener.Listen(*second);
  first->Load();
  second->Load();
  s.RunSeconds(1.0 + FRAME);
  first->Show();
  // Both ads are loaded, so this refusal is only about the screen being taken. The first ad stays
  // up.
  second->Show();
  s.Sdk.BeginFrame(FRAME);
  EXPECT_EQ(s.Network.Screen().Ad, first->Id());
  EXPECT_EQ(secondListener.Heard, (std::vector<std::string>{"loaded", "failed to show already_showing"}));

  // Subscribed only now, after the loaded and shown events were delivered, so anything it hears
  // would have been caused by Destroy.
  AdListener firstListener;
  firstListener.Listen(*first);
  first->Destroy();
  EXPECT_FALSE(s.Network.IsShowing());
  s.RunSeconds(1.0);
  EXPECT_TRUE(firstListener.Heard.empty());
}

TEST(TestAdNetwork, OnlyBannersThatAreLoadedAndShownAreOnScreen) {
  AdsLog log;
  NetworkSdk s;
  s.Sdk.SetUserConsent(true);
  auto banner = s.Sdk.CreateBanner("T-M-TEST-1");
  // Show before the load has finished is remembered: the banner appears once it is loaded, with no
  // second call.
  banner->Show();
  banner->Load();
  EXPECT_TRUE(s.Network.VisibleBanners().empty()) << "not loaded yet";
  EXPECT_EQ(s.Network.PendingLoads(), 1u);
  s.RunSeconds(1.0 + FRAME);

  const std::vector<TestBannerSlot> shown = s.Network.VisibleBanners();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].Ad, banner->Id());
  EXPECT_EQ(shown[0].Size, AdSize::Banner());
  EXPECT_EQ(shown[0].Position, AdPosition::BottomCenter);
  EXPECT_TRUE(shown[0].Personalised);

  banner->Hide();
  EXPECT_TRUE(s.Network.VisibleBanners().empty());
  // Hiding keeps the loaded ad, so showing it again needs no new load and takes effect at once.
  banner->Show();
  EXPECT_EQ(s.Network.VisibleBanners().size(), 1u);
  // Letting go of the object is enough to take the banner off the screen, without an explicit
  // Destroy.
  banner.reset();
  EXPECT_TRUE(s.Network.VisibleBanners().empty());
}

}  // namespace
}  // namespace engine
