// Start-up: the screen and frame rate, the consent answer deciding the next scene, and the wait
// for the texts.
#include <gtest/gtest.h>

#include "engine/platform/application.h"
#include "flow/navigator_scene_with_loading.h"
#include "flow/startup_manager.h"
#include "localization/localization_manager.h"
#include "tests/flow/flow_test_world.h"

namespace {

using flow_test::FlowTestWorld;
using flow_test::LoadingSceneJson;

// Tests start-up in a small world built from written scene and language files instead of the
// shipped ones. The frame rate rule is checked by itself on a table of ratios, the rest by
// starting PreloadScene and stepping. The delivery switch holds the language file back, which
// separates what happens at once, such as passing a stored consent, from what waits for the texts,
// which is the change of scene.
struct RateCase {
  engine::RefreshRate rate;
  std::optional<int> frameRate;
};

TEST(StartupFrameRateTest, RefreshRateIsTruncatedAndUnusableRatiosKeepTheDefault) {
  // The fraction is cut off, not rounded: 60000/1001 is about 59.94 and gives 59. 1/2 cuts down to
  // 0, which is no usable rate, so it gives no value, just like a zero on either side.
  const RateCase cases[] = {
      {{60, 1}, 60}, {{60000, 1001}, 59}, {{144, 1}, 144}, {{120000, 1000}, 120},
      {{0, 1}, std::nullopt}, {{60, 0}, std::nullopt}, {{0, 0}, std::nullopt}, {{1, 2}, std::nullopt},
  };
  for (const RateCase& c : cases) {
    EXPECT_EQ(StartupManager::FrameRateFor(c.rate), c.frameRate) << c.rate.Numerator << "/" << c.rate.Denominator;
  }
}

const std::string STARTUP_OBJECTS =
    R"({"id": "startup", "name": "Startup", "components": [{"type": "StartupManager", "GOSceneStateController": {"ref": "canvas/loading"}}, {"type": "PersonalizedAd"}]},
       {"id": "texts", "name": "Texts", "components": [{"type": "LocalizationManager"}]})";

// Has to run before Start, which needs the scene; a test may still change or remove the files in
// between.
void PrepareFirstScene(FlowTestWorld& world) {
  flow_test::SceneContents contents;
  contents.extraObjects = STARTUP_OBJECTS;
  world.WriteScene("PreloadScene", LoadingSceneJson(contents));
  world.WriteLanguage("EN", R"({"items": [{"key": "play", "value": "Play"}]})");
}

class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override { PrepareFirstScene(world); }
  bool ChangeRunning() {
    // Without a navigator at this path the answer is false, the same as when no change is running.
    auto* navigator = world.Find<NavigatorSceneWithLoading>("Canvas/Loading/Panel/Progress");
    return navigator && navigator->IsChangingScene();
  }

  FlowTestWorld world;
};

TEST_F(StartupTest, ScreenNeverSleepsAndTheFrameRateFollowsTheDisplay) {
  world.application.SetDisplayRefreshRate({60000, 1001});
  ASSERT_TRUE(world.Start("PreloadScene"));
  EXPECT_EQ(world.application.SleepTimeout(), engine::Application::NEVER_SLEEP);
  EXPECT_EQ(world.application.TargetFrameRate(), 59);
}

TEST_F(StartupTest, FirstStartWaitsForTheTextsThenOpensTheConsentSceneWithoutPassingConsent) {
  // With the texts held back, a whole second of stepping must not start the change; once they are
  // released, the scene has to follow within another second.
  world.delivery->deliver = false;
  ASSERT_TRUE(world.Start("PreloadScene"));
  world.StepSeconds(1.0);
  EXPECT_FALSE(ChangeRunning());
  EXPECT_EQ(world.ActiveScene(), "PreloadScene");
  world.delivery->deliver = true;
  EXPECT_GE(world.StepUntil([&] { return world.ActiveScene() == "PolicyScene"; }, 1.0), 0.0);
  EXPECT_TRUE(world.ConsentCalls().empty());
  // The text service outlives the first scene.
  ASSERT_NE(LocalizationManager::instance, nullptr);
  // PreloadScene, where the service was created, has been left by now, yet its texts can still be
  // read.
  EXPECT_EQ(LocalizationManager::instance->GetLocalizedValue("play"), "Play");
}

TEST(StartupConsentTest, AnsweredConsentIsPassedAtOnceAndTheMainMenuFollows) {
  struct Case {
    int stored;
    bool consent;
  };
  for (Case c : {Case{0, true}, Case{1, false}, Case{7, false}}) {
    // Every case builds its own world, so no consent call or scene carries over from the case
    // before.
    FlowTestWorld answered;
    PrepareFirstScene(answered);
    answered.settings->SetInt("Ad", c.stored);
    answered.delivery->deliver = false;
    ASSERT_TRUE(answered.Start("PreloadScene"));
    answered.Step();
    // Compares the whole list, so consent must have been passed exactly once, and after a single
    // step while the texts are still held back.
    EXPECT_EQ(answered.ConsentCalls(), std::vector<bool>{c.consent}) << c.stored;
    answered.delivery->deliver = true;
    EXPECT_GE(answered.StepUntil([&] { return answered.ActiveScene() == "MainMenu"; }, 1.0), 0.0) << c.stored;
  }
}

TEST_F(StartupTest, MissingLanguageFileStillEndsTheWait) {
  engine::SetLogToStderr(false);
  // The fixture has already written this file, so it is removed before the start.
  world.assets.Remove("StreamingAssets/EN.json");
  ASSERT_TRUE(world.Start("PreloadScene"));
  EXPECT_GE(world.StepUntil([&] { return world.ActiveScene() == "PolicyScene"; }, 1.0), 0.0);
  EXPECT_EQ(LocalizationManager::instance->GetLocalizedValue("play"), "Localized text not found");
}

}  // namespace
