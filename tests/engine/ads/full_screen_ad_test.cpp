// The states of interstitial and rewarded ads as the game polls them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/engine/ads/ad_listener.h"
#include "tests/engine/ads/ads_log.h"
#include "tests/engine/ads/scripted_sdk.h"

namespace engine {
namespace {

using test::AdListener;
using test::AdsLog;
using test::ScriptedSdk;
using CallKind = ScriptedAdProvider::CallKind;
using State = FullScreenAd::State;

// Walks one ad through a whole cycle. Calls made by the game change the state at once, while
// answers from the network change it only when they are delivered.
TEST(FullScreenAd, IsLoadedFollowsTheDeliveredEventsAndAShownAdIsNoLongerLoaded) {
  ScriptedSdk s;
  auto ad = s.Sdk.CreateInterstitial("R-2");
  EXPECT_EQ(ad->GetState(), State::Idle);
  ad->Load();
  EXPECT_EQ(ad->GetState(), State::Loading);

  s.Network.FinishLoad(ad->Id());
  EXPECT_FALSE(ad->IsLoaded()) << "the answer is not seen before the delivery";
  s.Sdk.DeliverPending();
  EXPECT_TRUE(ad->IsLoaded());

  ad->Show();
  EXPECT_FALSE(ad->IsLoaded()) << "an ad is shown once";
  // Show sets Showing inside the call, before the network has reported anything, so a game that
  // polls the state cannot show the ad twice.
  EXPECT_EQ(ad->GetState(), State::Showing);
  EXPECT_EQ(s.Network.CountCalls(CallKind::Show, AdFormat::Interstitial), 1u);

  s.Network.ReportShown(ad->Id());
  s.Network.ReportDismissed(ad->Id());
  s.Sdk.DeliverPending();
  EXPECT_EQ(ad->GetState(), State::Dismissed);

  // The same object can fetch another ad.
  ad->Load();
  s.Network.FinishLoad(ad->Id());
  s.Sdk.DeliverPending();
  EXPECT_TRUE(ad->IsLoaded());
}

TEST(FullScreenAd, ShowWithoutALoadedAdIsRefusedAtTheNextDeliveryAndLeavesTheStateAlone) {
  struct Case {
    const char* Name;
    std::function<void(ScriptedSdk&, FullScreenAd&)> Prepare;
    State Expected;
  };
  const std::vector<Case> cases = {
      {"never loaded", [](ScriptedSdk&, FullScreenAd&) {}, State::Idle},
      {"still loading", [](ScriptedSdk&, FullScreenAd& ad) { ad.Load(); }, State::Loading},
      {"load failed",
       [](ScriptedSdk& s, FullScreenAd& ad) {
         ad.Load();
         s.Network.FailLoad(ad.Id());
         s.Sdk.DeliverPending();
       },
       State::FailedToLoad},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    ScriptedSdk s;
    auto ad = s.Sdk.CreateInterstitial("R-2");
    // Prepare runs before the listener subscribes, so in the "load failed" case the load failure
    // is not heard and the list below holds only the answer to Show.
    c.Prepare(s, *ad);
    AdListener listener;
    listener.Listen(*ad);

    ad->Show();
    EXPECT_TRUE(listener.Heard.empty()) << "never answered inside the call";
    s.Sdk.DeliverPending();
    EXPECT_EQ(listener.Heard, std::vector<std::string>{"failed to show not_loaded"});
    // The refusal is reported as an event only. A load in progress stays Loading and can still
    // finish.
    EXPECT_EQ(ad->GetState(), c.Expected);
    // The SDK refuses on its own; the network is not asked to show an ad it has not loaded.
    EXPECT_EQ(s.Network.CountCalls(CallKind::Show, AdFormat::Interstitial), 0u);
  }
}

TEST(FullScreenAd, LoadAndShowAreIgnoredWhileTheyCannotApply) {
  AdsLog log;
  ScriptedSdk s;
  auto ad = s.Sdk.CreateRewarded("R-3");
  ad->Load();
  // The second load is dropped with a warning, so the network sees one request and gives one
  // answer.
  ad->Load();
  EXPECT_EQ(s.Network.CountCalls(CallKind::Load, AdFormat::Rewarded), 1u);
  EXPECT_TRUE(log.Contains("WARN", "ads: rewarded load on R-3 ignored: a load is already in progress"));

  s.Network.FinishLoad(ad->Id());
  s.Sdk.DeliverPending();
  ad->Show();
  // From here the ad is Showing. Both the repeated Show and the Load must leave the call counts at
  // one and the state as it was.
  ad->Show();
  ad->Load();
  EXPECT_EQ(s.Network.CountCalls(CallKind::Show, AdFormat::Rewarded), 1u);
  EXPECT_EQ(s.Network.CountCalls(CallKind::Load, AdFormat::Rewarded), 1u);
  EXPECT_EQ(ad->GetState(), State::Showing);
  // This differs from showing an ad that was not loaded, which does queue a failure.
  EXPECT_EQ(s.Sdk.PendingEvents(), 0u) << "a second show of the ad on screen is not a failure";
}

TEST(FullScreenAd, ARewardedAdReportsItsRewardBeforeTheDismissal) {
  ScriptedSdk s;
  auto ad = s.Sdk.CreateRewarded("R-3");
  AdListener listener;
  listener.Listen(*ad);
  ad->Load();
  s.Network.FinishLoad(ad->Id());
  s.Sdk.DeliverPending();
  ad->Show();
  // All three reports are queued before a single delivery, so the test also fixes that events
  // arrive in the order they were reported. A game can therefore grant the reward before it reacts
  // to the dismissal.
  s.Network.ReportShown(ad->Id());
  s.Network.ReportRewarded(ad->Id(), Reward{2, "Live"});
  s.Network.ReportDismissed(ad->Id());
  s.Sdk.DeliverPending();
  EXPECT_EQ(listener.Heard, (std::vector<std::string>{"loaded", "shown", "rewarded 2 Live", "dismissed"}));
}

TEST(FullScreenAd, AFailureToShowEndsTheShowing) {
  ScriptedSdk s;
  auto ad = s.Sdk.CreateInterstitial("R-2");
  AdListener listener;
  listener.Listen(*ad);
  ad->Load();
  s.Network.FinishLoad(ad->Id());
  s.Sdk.DeliverPending();
  ad->Show();
  // The network fails the show without having reported it as shown, so the listener hears "loaded"
  // and then the failure, with no "shown" or "dismissed". Code that waits for a dismissal has to
  // handle this path as well.
  s.Network.FailShow(ad->Id(), AdError{AdErrorCode::Internal, "player crashed"});
  s.Sdk.DeliverPending();
  EXPECT_EQ(listener.Heard, (std::vector<std::string>{"loaded", "failed to show internal"}));
  EXPECT_EQ(ad->GetState(), State::FailedToShow);
  EXPECT_FALSE(ad->IsLoaded());
}

}  // namespace
}  // namespace engine
