// Banners as the game's banner controller uses them: create at the bottom, show once loaded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/ads/ad_listener.h"
#include "tests/engine/ads/ads_log.h"
#include "tests/engine/ads/scripted_sdk.h"

namespace engine {
namespace {

using test::AdListener;
using test::ScriptedSdk;
using CallKind = ScriptedAdProvider::CallKind;

// Shows the banner from its own loaded handler and unsubscribes there, as the game does.
struct ShowWhenLoaded {
  BannerView* Banner = nullptr;
  void HandleLoaded() {
    // The handler removes itself while OnLoaded is being raised, so the event has to cope with its
    // subscribers changing during the call.
    Banner->OnLoaded.Unsubscribe(this, &ShowWhenLoaded::HandleLoaded);
    Banner->Show();
  }
};

TEST(BannerView, ABannerIsTheStandardSizeAtTheBottomCentreAndShowsFromItsLoadedHandler) {
  ScriptedSdk s;
  auto banner = s.Sdk.CreateBanner("R-1");
  EXPECT_EQ(banner->Size(), (AdSize{320, 50}));
  EXPECT_EQ(banner->Position(), AdPosition::BottomCenter);
  ShowWhenLoaded handler{banner.get()};
  banner->OnLoaded.Subscribe(&handler, &ShowWhenLoaded::HandleLoaded);

  banner->Load();
  s.Network.FinishLoad(banner->Id());
  // FinishLoad only queues the answer. The handler, and with it Show, runs inside DeliverPending.
  EXPECT_FALSE(banner->IsVisible());
  s.Sdk.DeliverPending();
  EXPECT_TRUE(banner->IsLoaded());
  EXPECT_TRUE(banner->IsVisible());
  EXPECT_TRUE(banner->OnLoaded.Empty());
  // One call exactly: the handler's Show reached the network, and it was not repeated by the
  // delivery.
  EXPECT_EQ(s.Network.CountCalls(CallKind::Show, AdFormat::Banner), 1u);

  banner->Hide();
  EXPECT_FALSE(banner->IsVisible());
  banner->Destroy();
  EXPECT_EQ(banner->GetState(), BannerView::State::Destroyed);
  // Destroying the banner also ends the ad on the network's side, not just the state of this
  // object.
  EXPECT_FALSE(s.Network.IsAlive(banner->Id()));
}

TEST(BannerView, AFailedLoadIsReportedWithItsErrorAndAnswersToOtherFormatsAreDropped) {
  ScriptedSdk s;
  auto banner = s.Sdk.CreateBanner("R-1");
  AdListener listener;
  listener.Listen(*banner);
  banner->Load();
  // Four answers are queued and one is heard. Shown and dismissed belong to full-screen ads and
  // are dropped for a banner, and the late FinishLoad is dropped because the failure has already
  // answered the load.
  s.Network.ReportShown(banner->Id());
  s.Network.ReportDismissed(banner->Id());
  s.Network.FailLoad(banner->Id(), AdError{AdErrorCode::Network, "offline"});
  s.Network.FinishLoad(banner->Id());
  s.Sdk.DeliverPending();
  EXPECT_EQ(listener.Heard, std::vector<std::string>{"failed to load network"});
  // The dropped FinishLoad must not turn the failed state into a loaded one.
  EXPECT_EQ(banner->GetState(), BannerView::State::FailedToLoad);
}

}  // namespace
}  // namespace engine
