// How provider events travel to the game: through the queue, on the main thread, only at a
// delivery, and never to an ad that was destroyed.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/engine/ads/ad_listener.h"
#include "tests/engine/ads/ads_log.h"
#include "tests/engine/ads/scripted_sdk.h"

namespace engine {
namespace {

using test::AdListener;
using test::AdsLog;
using test::ScriptedSdk;

// Runs `post` on a worker thread and waits for it, as a network callback thread would.
void OnWorkerThread(const std::function<void()>& post) {
  // The post runs to its end before this returns, so the checks after it see a settled queue and
  // need no waiting. The thread differs from the main one, which is what lets a test tell delivery
  // apart from posting.
  std::thread worker(post);
  worker.join();
}

// Brings an ad to the screen with scripted answers.
void LoadAndShow(ScriptedSdk& s, FullScreenAd& ad) {
  // The order matters: the ad counts as loaded once the answer has been delivered, and a Show
  // before that is refused with not_loaded. No shown event is posted here, so the caller gets an
  // empty queue and an ad that accepts shown, dismissed, failed to show or rewarded next.
  ad.Load();
  s.Network.FinishLoad(ad.Id());
  s.Sdk.DeliverPending();
  ad.Show();
}

// Takes one event kind at a time through a fresh SDK: post from a worker, check that nothing was
// heard and one event waits, deliver, then check the text and the thread it arrived on.
TEST(AdEventDelivery, EachEventFromAWorkerThreadReachesTheMainThreadOnlyAtTheNextDelivery) {
  struct Case {
    const char* Name;
    // An event that does not fit the ad's state is dropped, so load answers need an ad that is
    // loading and the others need one that was shown.
    bool OnScreenFirst;
    std::function<void(ScriptedAdProvider&, AdId)> Post;
    std::string Expected;
  };
  const std::vector<Case> cases = {
      {"loaded", false, [](ScriptedAdProvider& n, AdId ad) { n.FinishLoad(ad); }, "loaded"},
      {"failed to load", false, [](ScriptedAdProvider& n, AdId ad) { n.FailLoad(ad); }, "failed to load no_fill"},
      {"shown", true, [](ScriptedAdProvider& n, AdId ad) { n.ReportShown(ad); }, "shown"},
      {"dismissed", true, [](ScriptedAdProvider& n, AdId ad) { n.ReportDismissed(ad); }, "dismissed"},
      {"failed to show", true, [](ScriptedAdProvider& n, AdId ad) { n.FailShow(ad); }, "failed to show internal"},
      {"rewarded", true, [](ScriptedAdProvider& n, AdId ad) { n.ReportRewarded(ad, Reward{3, "Drink"}); },
       "rewarded 3 Drink"},
  };
  AdsLog log;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    ScriptedSdk s;
    auto ad = s.Sdk.CreateRewarded("R-3");
    if (c.OnScreenFirst) {
      LoadAndShow(s, *ad);
    } else {
      ad->Load();
    }
    // Subscribes after the preparation, so the "loaded" that LoadAndShow delivers is not in Heard.
    AdListener listener;
    listener.Listen(*ad);

    OnWorkerThread([&] { c.Post(s.Network, ad->Id()); });
    EXPECT_TRUE(listener.Heard.empty()) << "nothing reaches the game outside a delivery";
    EXPECT_EQ(s.Sdk.PendingEvents(), 1u);

    s.Sdk.DeliverPending();
    EXPECT_EQ(listener.Heard, std::vector<std::string>{c.Expected});
    // Stops the test here on a mismatch, because the next line indexes the first entry.
    ASSERT_EQ(listener.Threads.size(), 1u);
    EXPECT_EQ(listener.Threads[0], std::this_thread::get_id());
    EXPECT_EQ(s.Sdk.PendingEvents(), 0u);
  }
}

// Four workers post 500 rewards each, 2000 in all, while the main thread drains the queue. The
// order between threads is left open; only the order within one thread is checked.
TEST(AdEventDelivery, EventsPostedByManyThreadsDuringDeliveriesArriveOnceEachInTheOrderEachThreadPosted) {
  constexpr int THREADS = 4;
  constexpr int EVENTS_PER_THREAD = 500;
  ScriptedSdk s;
  auto ad = s.Sdk.CreateRewarded("R-3");
  LoadAndShow(s, *ad);
  std::vector<std::vector<int>> amountsByThread(THREADS);
  // The reward carries its own origin: Type is the worker's number and Amount its running index.
  // The handler runs inside DeliverPending on the main thread, so the vectors need no lock.
  ad->OnRewarded.Subscribe(&amountsByThread, 1, [&](const Reward& reward) {
    amountsByThread[static_cast<size_t>(std::stoi(reward.Type))].push_back(reward.Amount);
  });

  std::vector<std::thread> workers;
  for (int t = 0; t < THREADS; ++t) {
    // The id is read on the main thread and copied in, so workers do not touch the ad object; t is
    // copied because the loop goes on changing it.
    workers.emplace_back([&s, id = ad->Id(), t] {
      for (int i = 0; i < EVENTS_PER_THREAD; ++i) s.Network.ReportRewarded(id, Reward{i, std::to_string(t)});
    });
  }
  // The main thread keeps delivering while the workers post, as frames would.
  for (int frame = 0; frame < 200; ++frame) s.Sdk.DeliverPending();
  // Join first, then deliver once more: workers may still post after the last of the 200 rounds,
  // and those events would otherwise stay in the queue.
  for (std::thread& worker : workers) worker.join();
  s.Sdk.DeliverPending();

  for (int t = 0; t < THREADS; ++t) {
    const std::vector<int>& amounts = amountsByThread[static_cast<size_t>(t)];
    ASSERT_EQ(amounts.size(), static_cast<size_t>(EVENTS_PER_THREAD)) << "thread " << t;
    // With the size known to be 500, entry i holding i rules out a lost, doubled or swapped event.
    for (int i = 0; i < EVENTS_PER_THREAD; ++i) EXPECT_EQ(amounts[static_cast<size_t>(i)], i) << "thread " << t;
  }
}

// Covers both ways an ad can go, Destroy and the destructor, each with the answer queued before
// and posted after.
TEST(AdEventDelivery, LateEventsOfADestroyedAdAreDroppedWithoutReachingItsFreedSubscribers) {
  struct Case {
    const char* Name;
    bool FreeTheAd;       // drop the pointer (destructor) instead of calling Destroy
    bool PostAfterDestroy;  // the worker answers after the ad is gone instead of before
  };
  const std::vector<Case> cases = {
      {"Destroy, answer already queued", false, false},
      {"Destroy, answer arrives later", false, true},
      {"freed, answer already queued", true, false},
      {"freed, answer arrives later", true, true},
  };
  // Declared ahead of the SDKs so that it outlives them, and lines logged by their destructors
  // stay off stderr too.
  AdsLog log;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    ScriptedSdk s;
    auto ad = s.Sdk.CreateInterstitial("R-2");
    // Copied while the ad exists, since the worker and the last checks use the id after the ad may
    // be freed.
    const AdId id = ad->Id();
    auto listener = std::make_unique<AdListener>();
    listener->Listen(*ad);
    ad->Load();

    const auto answer = [&s, id] {
      s.Network.FinishLoad(id);
      s.Network.ReportDismissed(id);
    };
    if (!c.PostAfterDestroy) OnWorkerThread(answer);
    // The game's owner goes away with its ad: the subscriber is freed too, so a delivery to it
    // would be a use after free.
    if (c.FreeTheAd) {
      ad.reset();
    } else {
      ad->Destroy();
      EXPECT_TRUE(ad->IsDestroyed());
      EXPECT_EQ(ad->GetState(), FullScreenAd::State::Destroyed);
    }
    // The listener goes without unsubscribing. In the Destroy cases the ad object is still there
    // at this point, so it is the destroyed state that has to stop the delivery.
    listener.reset();
    if (c.PostAfterDestroy) OnWorkerThread(answer);

    s.Sdk.DeliverPending();
    // Zero means the late events were taken out and dropped, not left waiting for an ad that will
    // not return.
    EXPECT_EQ(s.Sdk.PendingEvents(), 0u);
    EXPECT_EQ(s.Sdk.LiveAds(), 0u);
    EXPECT_FALSE(s.Network.IsAlive(id)) << "the network was told to release the ad";
    EXPECT_EQ(s.Network.CountCalls(ScriptedAdProvider::CallKind::Destroy, AdFormat::Interstitial), 1u);
  }
}

// The game's interstitial controller releases its ad from inside the dismissed handler.
class ReleasingOwner {
 public:
  // Owned here, so the reset in HandleDismissed frees the ad while its own OnDismissed is still
  // being raised.
  std::unique_ptr<InterstitialAd> Ad;
  int Dismissals = 0;
  void HandleDismissed() {
    ++Dismissals;
    // Must come before the reset, after which there is no ad left to unsubscribe from.
    Ad->OnDismissed.Unsubscribe(this, &ReleasingOwner::HandleDismissed);
    Ad->Destroy();
    Ad.reset();
  }
};

TEST(AdEventDelivery, AnAdFreedByItsOwnHandlerGetsNoMoreEventsFromThatDelivery) {
  ScriptedSdk s;
  ReleasingOwner owner;
  owner.Ad = s.Sdk.CreateInterstitial("R-2");
  const AdId id = owner.Ad->Id();
  AdListener later;
  owner.Ad->OnDismissed.Subscribe(&owner, &ReleasingOwner::HandleDismissed);
  later.Listen(*owner.Ad);
  LoadAndShow(s, *owner.Ad);
  // Forgets the "loaded" heard during LoadAndShow, so the last check sees this delivery alone.
  later.Heard.clear();

  // All three wait in the same delivery. The first one frees the ad, so the other two carry an id
  // with no ad behind it and Dismissals stays at 1.
  s.Network.ReportDismissed(id);
  s.Network.ReportShown(id);
  s.Network.ReportDismissed(id);
  s.Sdk.DeliverPending();

  EXPECT_EQ(owner.Dismissals, 1);
  EXPECT_EQ(owner.Ad, nullptr);
  // A subscriber present when the event was raised still hears that one event, nothing after.
  EXPECT_EQ(later.Heard, std::vector<std::string>{"dismissed"});
}

// A delivery handles what was queued when it began, so a handler that causes new events cannot
// keep it running without end.
TEST(AdEventDelivery, EventsPostedWhileDeliveringWaitForTheNextDelivery) {
  ScriptedSdk s;
  auto first = s.Sdk.CreateInterstitial("R-2");
  auto second = s.Sdk.CreateInterstitial("R-2");
  AdListener secondListener;
  secondListener.Listen(*second);
  first->Load();
  second->Load();
  // A provider that answers from inside the game's handler, on the main thread.
  first->OnLoaded.Subscribe(&s, 1, [&] {
    // Queued, not applied: the second ad is still loading when Show is called on the next line,
    // hence the refusal.
    s.Network.FinishLoad(second->Id());
    second->Show();  // not loaded yet: refused, at a later delivery
  });
  s.Network.FinishLoad(first->Id());

  s.Sdk.DeliverPending();
  EXPECT_TRUE(secondListener.Heard.empty());
  // The second ad's load answer and its refused show.
  EXPECT_EQ(s.Sdk.PendingEvents(), 2u);
  s.Sdk.DeliverPending();
  EXPECT_EQ(secondListener.Heard, (std::vector<std::string>{"loaded", "failed to show not_loaded"}));
}

TEST(AdEventDelivery, EventsThatDoNotFitTheAdsStateAreDropped) {
  struct Case {
    const char* Name;
    std::function<void(ScriptedSdk&, FullScreenAd&)> Prepare;
    AdEventKind Kind;
    // Also the state Prepare leaves behind, since a dropped event must change nothing.
    FullScreenAd::State StateAfter;
  };
  const auto nothing = [](ScriptedSdk&, FullScreenAd&) {};
  const auto loading = [](ScriptedSdk&, FullScreenAd& ad) { ad.Load(); };
  const auto loaded = [](ScriptedSdk& s, FullScreenAd& ad) {
    ad.Load();
    s.Network.FinishLoad(ad.Id());
    s.Sdk.DeliverPending();
  };
  // Goes from shown straight to dismissed; the ad accepts that without a shown event in between.
  const auto dismissed = [](ScriptedSdk& s, FullScreenAd& ad) {
    LoadAndShow(s, ad);
    s.Network.ReportDismissed(ad.Id());
    s.Sdk.DeliverPending();
  };
  const std::vector<Case> cases = {
      {"loaded without a load", nothing, AdEventKind::Loaded, FullScreenAd::State::Idle},
      {"a second answer to one load", loaded, AdEventKind::FailedToLoad, FullScreenAd::State::Loaded},
      {"shown while loading", loading, AdEventKind::Shown, FullScreenAd::State::Loading},
      {"dismissed before shown", loaded, AdEventKind::Dismissed, FullScreenAd::State::Loaded},
      {"failed to show before shown", loaded, AdEventKind::FailedToShow, FullScreenAd::State::Loaded},
      {"rewarded after the dismissal", dismissed, AdEventKind::Rewarded, FullScreenAd::State::Dismissed},
      {"dismissed twice", dismissed, AdEventKind::Dismissed, FullScreenAd::State::Dismissed},
  };
  AdsLog log;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    ScriptedSdk s;
    auto ad = s.Sdk.CreateRewarded("R-3");
    c.Prepare(s, *ad);
    AdListener listener;
    listener.Listen(*ad);
    // Posts the raw event, with both an error and a reward filled in so that one line serves all
    // kinds.
    s.Network.Post(AdEvent{ad->Id(), c.Kind, AdError{AdErrorCode::Internal, "late"}, Reward{1, "Drink"}});
    s.Sdk.DeliverPending();
    EXPECT_TRUE(listener.Heard.empty());
    EXPECT_EQ(ad->GetState(), c.StateAfter);
  }
}

// The inner scope ends the SDK while the ad is still loading; the pointer outside keeps the ad
// object alive.
TEST(AdEventDelivery, AnAdThatOutlivesItsSdkTurnsInert) {
  AdsLog log;
  std::unique_ptr<RewardedAd> ad;
  {
    ScriptedSdk s;
    ad = s.Sdk.CreateRewarded("R-3");
    ad->Load();
  }
  EXPECT_TRUE(ad->IsDestroyed());
  // Both calls have no SDK to go to and must return quietly, leaving a warning in the log for the
  // load.
  ad->Load();
  ad->Show();
  EXPECT_FALSE(ad->IsLoaded());
  EXPECT_TRUE(log.Contains("WARN", "ads: rewarded load on R-3 ignored: the ad was destroyed with its SDK"));
  // Runs the destructor inside the test body, as it too has to manage without the SDK.
  ad.reset();
}

}  // namespace
}  // namespace engine
