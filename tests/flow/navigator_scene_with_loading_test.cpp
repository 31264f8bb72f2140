// The interstitial on the way to the game scene: shown once loading is done, the new scene held
// while it is open and shown 0.2–0.4 s after it is closed; a missing, failing or slow ad never
// holds the game longer than TimeWaitingInterstitialAd.
#include <gtest/gtest.h>

#include "ads/interstitial_controller.h"
#include "flow/scene_state_controller.h"
#include "tests/flow/flow_test_world.h"

namespace {

using engine::AdFormat;
using engine::ScriptedAdProvider;
using flow_test::FlowTestWorld;
using flow_test::LoadingSceneJson;

// Puts an interstitial into the main menu and remembers the ad it creates. The tests then play the
// ad network's part through the provider, reporting that this ad loaded, failed, opened or closed,
// and measure when the game scene appears.
class InterstitialOnTheWayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    flow_test::SceneContents contents;
    contents.interstitial = true;
    // Replaces the plain menu written by the world's constructor, so it has to come before Start.
    world.WriteScene("MainMenu", LoadingSceneJson(contents));
    ASSERT_TRUE(world.Start("MainMenu"));
    // The ad is created while the scene starts up, so the provider is asked for it only after this
    // frame.
    world.Step();
    controller = world.Find<SceneStateController>("Canvas/Loading");
    interstitial = world.Find<InterstitialController>("Interstitial");
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(interstitial, nullptr);
    ad = world.ads->LatestAd(AdFormat::Interstitial);
    ASSERT_NE(ad, engine::NO_AD);
  }

  // Counts the requests to show an ad; that it really opened or closed is reported separately by
  // each test.
  size_t Shows() const { return world.ads->CountCalls(ScriptedAdProvider::CallKind::Show, AdFormat::Interstitial); }
  // Starts the change to the game scene and steps until the engine's load is complete ("95").
  void LoadGameSceneUntilLoaded() {
    // A failed ASSERT in here leaves only this helper, and the calling test carries on.
    controller->LoadGameScene();
    ASSERT_GE(world.StepUntil([&] { return world.Percent() == "95"; }, 1.0), 0.0);
  }
  double SecondsUntilGameScene(double maxSeconds) {
    return world.StepUntil([&] { return world.ActiveScene() == "SampleScene"; }, maxSeconds);
  }

  FlowTestWorld world;
  SceneStateController* controller = nullptr;
  InterstitialController* interstitial = nullptr;
  engine::AdId ad = engine::NO_AD;
};

TEST_F(InterstitialOnTheWayTest, LoadedAdIsShownAndTheGameSceneFollowsItsClosing) {
  world.ads->FinishLoad(ad);
  world.Step();
  ASSERT_TRUE(interstitial->IsLoadIntrt());
  LoadGameSceneUntilLoaded();
  // Starting the change has used up the request for an ad, so the flag is already down before the
  // ad is shown.
  EXPECT_FALSE(controller->isShowedAd);
  double shownAfter = world.StepUntil([&] { return Shows() == 1; }, 2.0);
  EXPECT_NEAR(shownAfter, 0.8, 0.05);
  world.ads->ReportShown(ad);
  // The ad is open for these 3 s, and the old scene and its percentage must not move until the
  // dismissal is reported.
  world.StepSeconds(3.0);
  EXPECT_EQ(world.ActiveScene(), "MainMenu");
  EXPECT_EQ(world.Percent(), "95");
  world.ads->ReportDismissed(ad);
  double shownSceneAfter = SecondsUntilGameScene(2.0);
  EXPECT_GE(shownSceneAfter, 0.2);
  // The two extra frames allow for the steps in which the dismissal is noticed and the scene is
  // switched.
  EXPECT_LE(shownSceneAfter, 0.4 + 2 * FlowTestWorld::FRAME);
}

TEST_F(InterstitialOnTheWayTest, GameSceneWaitsForAnAdOpenLongerThanTheWaitingTime) {
  world.ads->FinishLoad(ad);
  world.Step();
  LoadGameSceneUntilLoaded();
  ASSERT_GE(world.StepUntil([&] { return Shows() == 1; }, 2.0), 0.0);
  world.ads->ReportShown(ad);
  // Far more than the 6 s after which an ad that never loads is given up, which shows that an open
  // ad is not subject to that limit.
  world.StepSeconds(20.0);
  EXPECT_EQ(world.ActiveScene(), "MainMenu");
  world.ads->ReportDismissed(ad);
  // The waiting time is long over by now, so at most one more pass of 0.2 s follows the closing.
  EXPECT_LE(SecondsUntilGameScene(1.0), 0.2 + 2 * FlowTestWorld::FRAME);
}

TEST_F(InterstitialOnTheWayTest, AdStillLoadingShowsNinetyNineAndIsShownWhenItArrives) {
  LoadGameSceneUntilLoaded();
  world.Step();
  EXPECT_EQ(world.Percent(), "99");
  // Well inside the 6 s limit, so the late ad still gets its turn.
  world.StepSeconds(2.0);
  world.ads->FinishLoad(ad);
  ASSERT_GE(world.StepUntil([&] { return Shows() == 1; }, 2.0), 0.0);
  world.ads->ReportShown(ad);
  world.StepSeconds(1.0);
  world.ads->ReportDismissed(ad);
  double after = SecondsUntilGameScene(2.0);
  EXPECT_GE(after, 0.2);
  EXPECT_LE(after, 0.4 + 2 * FlowTestWorld::FRAME);
}

TEST_F(InterstitialOnTheWayTest, AdThatNeverLoadsHoldsNinetyNineForTheWaitingTimeAtMost) {
  LoadGameSceneUntilLoaded();
  double after = world.StepUntil([&] {
    // The scene is tested first because the new scene has a percentage text of its own, starting
    // at 0, which would fail the check below. That check runs on every frame of the wait.
    if (world.ActiveScene() == "SampleScene") return true;
    EXPECT_TRUE(world.Percent() == "95" || world.Percent() == "99") << world.Percent();
    return false;
  }, 10.0);
  EXPECT_NEAR(after, 6.0, 0.1);
  EXPECT_EQ(Shows(), 0u);
}

TEST_F(InterstitialOnTheWayTest, FailedAdLetsTheGameSceneFollowAtOnce) {
  world.ads->FailLoad(ad);
  world.Step();
  // The failure is known before the change begins, so there is nothing to wait for and two frames
  // are enough.
  ASSERT_TRUE(interstitial->isErrorAdEvent);
  LoadGameSceneUntilLoaded();
  EXPECT_LE(SecondsUntilGameScene(1.0), 2 * FlowTestWorld::FRAME);
  EXPECT_EQ(Shows(), 0u);
}

TEST_F(InterstitialOnTheWayTest, AdThatFailsToOpenHoldsTheSceneUntilTheWaitingTimeIsOver) {
  world.ads->FinishLoad(ad);
  world.Step();
  LoadGameSceneUntilLoaded();
  ASSERT_GE(world.StepUntil([&] { return Shows() == 1; }, 2.0), 0.0);
  world.ads->FailShow(ad);
  // 0.8 s were spent before the show call; the waiting time is counted in 0.2 s passes after it.
  double after = SecondsUntilGameScene(10.0);
  // Measured from the show call, so the time before it is not deducted: the scene follows about
  // 0.8 + 6.2 = 7 s after loading was complete.
  EXPECT_NEAR(after, 6.2 + FlowTestWorld::FRAME, 0.05);
}

TEST_F(InterstitialOnTheWayTest, ChangeWithoutAdReleasesTheInterstitialAtOnce) {
  world.ads->FinishLoad(ad);
  world.Step();
  controller->LoadSettingsScene();
  // No frame is run after the call, so the ad must be released within LoadSettingsScene itself.
  EXPECT_FALSE(world.ads->IsAlive(ad));
  EXPECT_TRUE(interstitial->IsNullInterstitial());
  EXPECT_LE(world.StepUntil([&] { return world.ActiveScene() == "SettingsScene"; }, 1.0), 0.1);
  EXPECT_EQ(Shows(), 0u);
}

TEST(InterstitialRequestTest, SceneWithoutInterstitialLeavesTheRequestForOneAndChangesWithoutAd) {
  FlowTestWorld world;
  ASSERT_TRUE(world.Start("MainMenu"));
  world.Step();
  auto* controller = world.Find<SceneStateController>("Canvas/Loading");
  // Asks for an ad by hand in a scene that has no interstitial object to serve it. The flag stays
  // up, unlike in the change with a loaded ad, and the scene changes without delay.
  controller->isShowedAd = true;
  controller->LoadNextScene(Scenes::SampleScene);
  EXPECT_TRUE(controller->isShowedAd);
  EXPECT_LE(world.StepUntil([&] { return world.ActiveScene() == "SampleScene"; }, 1.0), 0.1);
  EXPECT_EQ(world.ads->CountCalls(ScriptedAdProvider::CallKind::Create, AdFormat::Interstitial), 0u);
}

}  // namespace
