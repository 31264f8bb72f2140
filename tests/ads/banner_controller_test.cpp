// The banner: requested when the scene starts, shown once loaded, and gone with its scene however
// the scene is left.
#include <gtest/gtest.h>

#include "ads/banner_controller.h"
#include "flow/scene_state_controller.h"
#include "tests/flow/flow_test_world.h"

namespace {

using engine::AdFormat;
using engine::ScriptedAdProvider;
using flow_test::FlowTestWorld;
using Kind = ScriptedAdProvider::CallKind;

// SetUp only writes the scene. Each test starts it through StartMenu, which leaves room to change
// the platform first.
class BannerControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    flow_test::SceneContents contents;
    contents.extraObjects = R"({"id": "banner", "name": "Banner", "components": [{"type": "BannerController",
        "_sceneController": {"ref": "canvas/loading", "component": "SceneStateController"}}]})";
    world.WriteScene("MainMenu", flow_test::LoadingSceneJson(contents));
  }
  void StartMenu() {
    ASSERT_TRUE(world.Start("MainMenu"));
    world.Step();
    // Stays NO_AD when the scene requested no banner, which the browser test relies on.
    banner = world.ads->LatestAd(AdFormat::Banner);
  }
  size_t Calls(Kind kind) const { return world.ads->CountCalls(kind, AdFormat::Banner); }
  SceneStateController* Controller() const { return world.Find<SceneStateController>("Canvas/Loading"); }

  FlowTestWorld world;
  engine::AdId banner = engine::NO_AD;
};

TEST_F(BannerControllerTest, BannerForTheBannerBlockIsShownOnceLoaded) {
  StartMenu();
  ASSERT_NE(banner, engine::NO_AD);
  EXPECT_EQ(world.ads->Calls()[0].BlockId, "test-banner-1");
  EXPECT_EQ(Calls(Kind::Load), 1u);
  EXPECT_EQ(Calls(Kind::Show), 0u);
  world.ads->FinishLoad(banner);
  // The load result reaches the controller during a step, so the Show count can change only after
  // this.
  world.Step();
  EXPECT_EQ(Calls(Kind::Show), 1u);
}

TEST_F(BannerControllerTest, SceneChangeRemovesTheBannerAtItsStart) {
  StartMenu();
  world.ads->FinishLoad(banner);
  world.Step();
  Controller()->LoadSettingsScene();
  // Checked without a step in between: the banner must be gone when the call returns, not when the
  // next scene arrives.
  EXPECT_FALSE(world.ads->IsAlive(banner));
  EXPECT_EQ(Controller()->BeforeCloceScene.Count(), 0u);
}

TEST_F(BannerControllerTest, DirectSceneLoadLeavesNoBannerAndLateEventsReachNothing) {
  StartMenu();
  // Goes straight to the scene loader, past SceneStateController, so the banner's removal here
  // cannot rely on the controller's scene-change call.
  ASSERT_TRUE(world.scenes->LoadScene("SettingsScene"));
  world.Step();
  EXPECT_EQ(world.ActiveScene(), "SettingsScene");
  EXPECT_FALSE(world.ads->IsAlive(banner));
  // Reports a load for an ad that is already released; the two steps give a stray event time to
  // cause a Show.
  world.ads->FinishLoad(banner);
  world.Step(2);
  EXPECT_EQ(Calls(Kind::Show), 0u);
}

TEST_F(BannerControllerTest, RemovedControllerIsNotCalledByALaterSceneChange) {
  StartMenu();
  world.engine->Destroy(world.Object("Banner"));
  world.Step();
  EXPECT_FALSE(world.ads->IsAlive(banner));
  EXPECT_EQ(Controller()->BeforeCloceScene.Count(), 0u);
  // With the subscriber gone, the scene change must still run through to the settings scene.
  Controller()->LoadSettingsScene();
  EXPECT_GE(world.StepUntil([&] { return world.ActiveScene() == "SettingsScene"; }, 1.0), 0.0);
}

TEST_F(BannerControllerTest, BrowserBuildRequestsNoBanner) {
  // Must be set before StartMenu, because the banner is requested as the scene starts.
  DataStatic::CurrentPlatform = DataStatic::WEBGJ;
  StartMenu();
  EXPECT_EQ(banner, engine::NO_AD);
  EXPECT_EQ(Controller()->BeforeCloceScene.Count(), 0u);
}

}  // namespace
