// The SDK facade: consent, the current SDK, and the log of every call.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/engine/ads/ad_listener.h"
#include "tests/engine/ads/ads_log.h"
#include "tests/engine/ads/scripted_sdk.h"

namespace engine {
namespace {

using test::AdsLog;
using test::ScriptedSdk;

// HasUserConsent answers false both before a choice and after a refusal; the network's optional
// value tells the two apart.
TEST(AdsSdk, ConsentIsNotGivenUntilSetAndEachChoiceIsLoggedAndPassedToTheNetwork) {
  AdsLog log;
  ScriptedSdk s;
  EXPECT_FALSE(s.Sdk.HasUserConsent());
  EXPECT_FALSE(s.Network.Consent().has_value()) << "nothing is passed before the game decides";

  s.Sdk.SetUserConsent(true);
  EXPECT_TRUE(s.Sdk.HasUserConsent());
  EXPECT_EQ(s.Network.Consent(), true);
  s.Sdk.SetUserConsent(false);
  EXPECT_FALSE(s.Sdk.HasUserConsent());
  // An empty optional does not equal false, so this proves that the refusal was passed on, not
  // merely that consent is missing.
  EXPECT_EQ(s.Network.Consent(), false);

  EXPECT_EQ(log.AdsLines(), (std::vector<std::string>{"ads: consent true", "ads: consent false"}));
}

// Compares the full list of INFO lines, so a missing, extra or misplaced line fails. The three ads
// take different paths: a banner shown and hidden, an interstitial whose load fails, and a
// rewarded ad that runs to its dismissal.
TEST(AdsSdk, EveryCallAndEveryDeliveredEventIsWrittenToTheLog) {
  AdsLog log;
  ScriptedSdk s;
  s.Sdk.SetUserConsent(true);

  auto banner = s.Sdk.CreateBanner("R-1");
  banner->Load();
  s.Network.FinishLoad(banner->Id());
  // The "loaded" line belongs to the delivery, which is why it stands before "banner show" in the
  // list.
  s.Sdk.DeliverPending();
  banner->Show();
  banner->Hide();
  banner->Destroy();

  auto interstitial = s.Sdk.CreateInterstitial("R-2");
  interstitial->Load();
  s.Network.FailLoad(interstitial->Id());
  s.Sdk.DeliverPending();
  // Freed without a call to Destroy, yet the same "destroy" line is expected from the destructor.
  interstitial.reset();

  auto rewarded = s.Sdk.CreateRewarded("R-3");
  rewarded->Load();
  s.Network.FinishLoad(rewarded->Id());
  s.Sdk.DeliverPending();
  rewarded->Show();
  s.Network.ReportShown(rewarded->Id());
  s.Network.ReportRewarded(rewarded->Id(), Reward{2, "Drink"});
  s.Network.ReportDismissed(rewarded->Id());
  // One delivery carries three events, and their lines must keep the order of posting.
  s.Sdk.DeliverPending();
  rewarded->Destroy();

  EXPECT_EQ(log.AdsLines(), (std::vector<std::string>{
                                "ads: consent true",
                                "ads: banner create R-1 320x50 bottom-center",
                                "ads: banner load R-1",
                                "ads: banner loaded",
                                "ads: banner show",
                                "ads: banner hide",
                                "ads: banner destroy",
                                "ads: interstitial create R-2",
                                "ads: interstitial load R-2",
                                "ads: interstitial failed to load: no_fill (scripted no fill)",
                                "ads: interstitial destroy",
                                "ads: rewarded create R-3",
                                "ads: rewarded load R-3",
                                "ads: rewarded loaded",
                                "ads: rewarded show",
                                "ads: rewarded shown",
                                "ads: rewarded reward 2 Drink",
                                "ads: rewarded dismissed",
                                "ads: rewarded destroy",
                            }));
}

// The first check also fails if an earlier test in the same process left an SDK registered.
TEST(AdsSdk, CurrentIsTheNewestSdkStillAlive) {
  EXPECT_EQ(AdsSdk::Current(), nullptr);
  {
    ScriptedSdk outer;
    EXPECT_EQ(AdsSdk::Current(), &outer.Sdk);
    {
      ScriptedSdk inner;
      EXPECT_EQ(AdsSdk::Current(), &inner.Sdk);
    }
    // The end of the inner SDK must bring back the outer one, not leave null.
    EXPECT_EQ(AdsSdk::Current(), &outer.Sdk);
  }
  EXPECT_EQ(AdsSdk::Current(), nullptr);
}

}  // namespace
}  // namespace engine
