// Interstitial episodes started through ShowAd, as the panel between days uses them, and the
// controller's release of its ad.
#include <gtest/gtest.h>

#include "flow/i_end_ads_handler.h"
#include "ads/interstitial_controller.h"
#include "engine/core/time.h"
#include "tests/flow/flow_test_world.h"

namespace {

using engine::AdFormat;
using engine::ScriptedAdProvider;
using flow_test::FlowTestWorld;
using Kind = ScriptedAdProvider::CallKind;

// Records when it was told that the episode ended.
class EndRecorder : public engine::Behaviour, public IEndAdsHandler {
 public:
  void FinishAdEvent() override { ends.push_back(engine::Time::GameTime()); }
  std::vector<double> ends;
};

// Leaves each test with a controller whose first ad is requested but not loaded, and a recorder
// registered for the end of the episode. The raw pointers belong to engine objects, so a test must
// not use one after destroying its object and stepping.
class InterstitialControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Start("MainMenu");
    controller = world.engine->CreateObject("Interstitial")->AddComponent<InterstitialController>();
    handler = world.engine->CreateObject("Handler")->AddComponent<EndRecorder>();
    // The controller makes its request when it starts, so the ad exists only after this step.
    world.Step();
    ad = world.ads->LatestAd(AdFormat::Interstitial);
    ASSERT_NE(ad, engine::NO_AD);
    controller->RegisterCallBack(handler);
  }
  size_t Calls(Kind kind) const { return world.ads->CountCalls(kind, AdFormat::Interstitial); }
  // Seconds from now until the handler is told, or -1.
  double SecondsUntilEnd(double maxSeconds) {
    return world.StepUntil([&] { return !handler->ends.empty(); }, maxSeconds);
  }

  FlowTestWorld world;
  InterstitialController* controller = nullptr;
  EndRecorder* handler = nullptr;
  engine::AdId ad = engine::NO_AD;
};

TEST_F(InterstitialControllerTest, StartRequestsAnAdForTheInterstitialBlock) {
  EXPECT_EQ(world.ads->Calls().back().BlockId, "test-interstitial-2");
  EXPECT_EQ(Calls(Kind::Load), 1u);
  EXPECT_FALSE(controller->IsLoadIntrt());
}

TEST_F(InterstitialControllerTest, LoadedAdIsShownAfterAFrameAndEightTenthsAndTheEpisodeEndsAfterItCloses) {
  world.ads->FinishLoad(ad);
  world.Step();
  controller->ShowAd();
  double shownAfter = world.StepUntil([&] { return Calls(Kind::Show) == 1; }, 2.0);
  // The timing is one frame plus 0.8 seconds from ShowAd to the Show call; the 0.04 tolerance
  // absorbs the rounding to whole frames.
  EXPECT_NEAR(shownAfter, 0.8 + FlowTestWorld::FRAME, 0.04);
  world.ads->ReportShown(ad);
  world.Step();
  EXPECT_TRUE(controller->isOpenAdEvent);
  world.StepSeconds(3.0);
  // Three seconds with the ad open must not end the episode; only the dismissal below may.
  EXPECT_TRUE(handler->ends.empty());
  world.ads->ReportDismissed(ad);
  // The dismissal reaches the controller at the next frame start.
  double endAfter = SecondsUntilEnd(2.0);
  // A window rather than one value, because the end is noticed some time after the dismissal: at
  // least 0.2 seconds, at most 0.4 plus two frames.
  EXPECT_GE(endAfter, 0.2);
  EXPECT_LE(endAfter, 0.4 + 2 * FlowTestWorld::FRAME);
  EXPECT_TRUE(controller->IsNullInterstitial());
  EXPECT_EQ(handler->ends.size(), 1u);
}

TEST_F(InterstitialControllerTest, AdOpenLongerThanTheWaitingTimeIsWaitedForUntilItCloses) {
  world.ads->FinishLoad(ad);
  world.Step();
  controller->ShowAd();
  ASSERT_GE(world.StepUntil([&] { return Calls(Kind::Show) == 1; }, 2.0), 0.0);
  world.ads->ReportShown(ad);
  // Far beyond the waiting time of about 6 seconds, so an open ad has to hold the episode by
  // itself.
  world.StepSeconds(20.0);
  EXPECT_TRUE(handler->ends.empty());
  world.ads->ReportDismissed(ad);
  // Past the waiting time the next pass ends the episode.
  EXPECT_LE(SecondsUntilEnd(1.0), 0.2 + 2 * FlowTestWorld::FRAME);
}

TEST_F(InterstitialControllerTest, AdThatNeverLoadsEndsTheEpisodeAfterTheWaitingTime) {
  controller->ShowAd();
  double endAfter = SecondsUntilEnd(10.0);
  // Six seconds of waiting plus the first frame; the Show count below confirms that an unloaded ad
  // is never shown.
  EXPECT_NEAR(endAfter, 6.0 + FlowTestWorld::FRAME, 0.05);
  EXPECT_EQ(Calls(Kind::Show), 0u);
}

TEST_F(InterstitialControllerTest, FailedLoadEndsTheEpisodeAtOnceWithoutANewRequest) {
  world.ads->FailLoad(ad);
  world.Step();
  ASSERT_TRUE(controller->isErrorAdEvent);
  controller->ShowAd();
  // No step since ShowAd: after a failed load the handler is told inside the call itself.
  EXPECT_EQ(handler->ends.size(), 1u);
  // The single Create is the request from SetUp, so ShowAd did not try again.
  EXPECT_EQ(Calls(Kind::Create), 1u);
}

TEST_F(InterstitialControllerTest, EpisodeAfterADismissedAdRequestsANewOneAndWaitsForIt) {
  world.ads->FinishLoad(ad);
  world.Step();
  // Shows the ad directly to bring the controller to its state after a dismissal: closed flag set
  // and no ad held. This is the first of the two Show calls counted at the end.
  controller->ShowInterstitial();
  world.ads->ReportShown(ad);
  world.ads->ReportDismissed(ad);
  world.Step();
  ASSERT_TRUE(controller->isCloseAdEvent);
  ASSERT_TRUE(controller->IsNullInterstitial());
  controller->ShowAd();
  EXPECT_EQ(Calls(Kind::Create), 2u);
  EXPECT_FALSE(controller->isCloseAdEvent);
  // Two seconds without a loaded ad stay under the waiting time, so the episode is still waiting
  // when the load finishes.
  world.StepSeconds(2.0);
  world.ads->FinishLoad(world.ads->LatestAd(AdFormat::Interstitial));
  EXPECT_GE(world.StepUntil([&] { return Calls(Kind::Show) == 2; }, 2.0), 0.0);
}

TEST_F(InterstitialControllerTest, AdThatFailsToShowEndsTheEpisodeAboutTheWaitingTimeAfterTheShowCall) {
  world.ads->FinishLoad(ad);
  world.Step();
  controller->ShowAd();
  ASSERT_GE(world.StepUntil([&] { return Calls(Kind::Show) == 1; }, 2.0), 0.0);
  world.ads->FailShow(ad);
  // Counted from the Show call, which itself comes about 0.8 seconds after ShowAd. A 6 second wait
  // begun at ShowAd would leave only about 5.2 seconds here, so the range also proves that the
  // wait starts anew with the show.
  EXPECT_NEAR(SecondsUntilEnd(10.0), 6.2, 0.1);
}

TEST_F(InterstitialControllerTest, HandlerThatIsGoneIsNotCalledAndANewRegistrationReplacesTheOld) {
  world.ads->FailLoad(ad);
  world.Step();
  auto* second = world.engine->CreateObject("Second")->AddComponent<EndRecorder>();
  controller->RegisterCallBack(second);
  // The failed load makes this episode end at once, so both recorders can be checked without
  // stepping.
  controller->ShowAd();
  EXPECT_TRUE(handler->ends.empty());
  EXPECT_EQ(second->ends.size(), 1u);
  world.engine->Destroy(&second->GetSceneObject());
  world.Step();
  controller->ShowAd();  // must not reach the removed handler
  // The registration still counts after its handler is destroyed, so it is the call that has to
  // skip a missing handler. A count of 1 also shows that the second registration replaced the
  // first.
  EXPECT_EQ(controller->OnEndAd.Count(), 1u);
}

TEST_F(InterstitialControllerTest, RemovedControllerReleasesItsAdAndLateEventsReachNothing) {
  world.ads->FinishLoad(ad);
  world.Step();
  controller->ShowAd();
  // Destroyed before the 0.8 seconds have passed, so the episode is cut off while its Show call is
  // still pending.
  world.engine->Destroy(&controller->GetSceneObject());
  world.Step();
  EXPECT_FALSE(world.ads->IsAlive(ad));
  world.ads->ReportShown(ad);
  world.ads->ReportDismissed(ad);
  // Longer than the delay before the show and the waiting time together (0.8 + 6.2 = 7.0), so an
  // episode that survived its controller would show up here.
  world.StepSeconds(8.0);
  EXPECT_EQ(Calls(Kind::Show), 0u);
  EXPECT_TRUE(handler->ends.empty());
}

TEST_F(InterstitialControllerTest, ShownAndFailureEventsOnlySetFlagsThatClearResets) {
  world.ads->FinishLoad(ad);
  world.Step();
  controller->ShowInterstitial();
  world.ads->ReportShown(ad);
  world.Step();
  EXPECT_TRUE(controller->isOpenAdEvent);
  // Being shown does not release the ad; Clear below drops both the flag and the ad.
  EXPECT_FALSE(controller->IsNullInterstitial());
  controller->Clear();
  EXPECT_FALSE(controller->isOpenAdEvent);
  EXPECT_TRUE(controller->IsNullInterstitial());
  EXPECT_FALSE(world.ads->IsAlive(ad));
  controller->RequestInterstitial();
  world.ads->FailLoad(world.ads->LatestAd(AdFormat::Interstitial));
  world.Step();
  EXPECT_TRUE(controller->isErrorAdEvent);
  // A new request resets the error flag at once, without waiting for its own load result.
  controller->RequestInterstitial();
  EXPECT_FALSE(controller->isErrorAdEvent);
}

}  // namespace
