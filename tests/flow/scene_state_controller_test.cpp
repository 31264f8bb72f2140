// Scene changes behind the loading panel: the panel, BeforeCloceScene, the percentage, the
// guards around a change, and how the new scene removes the panel.
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/core/time.h"
#include "flow/navigator_scene_with_loading.h"
#include "flow/scene_state_controller.h"
#include "tests/flow/flow_test_world.h"

namespace {

using flow_test::FlowTestWorld;
using flow_test::LoadingSceneJson;
using flow_test::SceneContents;

// Drives a scene change from the outside: each test calls the controller, steps the world frame by
// frame, and then reads the panel, the percentage text and the active scene's name. The fixture
// starts in MainMenu and counts how often BeforeCloceScene fires, which tells an accepted change
// from a refused one. Objects are looked up by path, so after a change the same helpers report on
// the new scene. The animated panel has a separate test with its own world, because its scene must
// be written before the start.
class SceneChangeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(world.Start("MainMenu"));
    world.Step();
    controller = world.Find<SceneStateController>("Canvas/Loading");
    ASSERT_NE(controller, nullptr);
    controller->BeforeCloceScene.Subscribe(this, 1, [this] { ++beforeClose; });
  }

  // A missing panel counts as inactive, so a false result does not prove that the object exists.
  bool PanelActive() const {
    engine::SceneObject* panel = world.Object("Canvas/Loading/Panel");
    return panel && panel->ActiveSelf();
  }
  // Each frame's percentage until the active scene is `scene` (at most 10 s).
  std::vector<std::string> PercentagesUntil(const std::string& scene) {
    std::vector<std::string> seen;
    for (int i = 0; i < 600 && world.ActiveScene() != scene; ++i) {
      // Equal neighbours collapse into one entry, so 5, 5, 35 is kept as 5, 35. Reading before
      // stepping captures the value set by the call itself, and the loop ends before the new
      // scene's text is read.
      if (seen.empty() || seen.back() != world.Percent()) seen.push_back(world.Percent());
      world.Step();
    }
    return seen;
  }

  FlowTestWorld world;
  SceneStateController* controller = nullptr;
  int beforeClose = 0;
};

TEST_F(SceneChangeTest, ChangeCoversTheScreenCountsToNinetyFiveAndTheNewSceneRemovesThePanel) {
  EXPECT_FALSE(PanelActive());
  controller->LoadNextScene(Scenes::SettingsScene);
  EXPECT_TRUE(PanelActive());
  EXPECT_EQ(beforeClose, 1);
  auto* bar = world.Find<engine::Image>("Canvas/Loading/Panel/Progress");
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->type, engine::ImageType::Filled);

  // No frame has run since LoadNextScene, so the leading "5" must already be on the panel when
  // that call returns.
  EXPECT_EQ(PercentagesUntil("SettingsScene"), (std::vector<std::string>{"5", "35", "65", "95"}));
  // The new scene's own panel: 100 % and gone at its first frame.
  EXPECT_TRUE(PanelActive());
  world.Step();
  EXPECT_EQ(world.Percent(), "100");
  EXPECT_FALSE(PanelActive());
}

TEST_F(SceneChangeTest, FirstSceneKeepsItsPanel) {
  ASSERT_TRUE(world.Start("PreloadScene"));
  // Ten frames are ample: after a change, the new scene's panel goes within one.
  world.Step(10);
  EXPECT_TRUE(PanelActive());
  EXPECT_EQ(world.Percent(), "0");
}

TEST_F(SceneChangeTest, SecondChangeWhileOneRunsIsIgnored) {
  controller->LoadNextScene(Scenes::SettingsScene);
  world.Step();
  controller->LoadNextScene(Scenes::PolicyScene);
  // The game scene's own entry point must respect the running change too; the count staying at 1
  // covers both calls.
  controller->LoadGameScene();
  EXPECT_EQ(beforeClose, 1);
  world.StepSeconds(1.0);
  EXPECT_EQ(world.ActiveScene(), "SettingsScene");
}

TEST_F(SceneChangeTest, ValueOutsideTheScenesTableIsRefused) {
  engine::SetLogToStderr(false);
  // The refusal has to come before the event and the panel, as neither may show a trace of the
  // call.
  controller->LoadNextScene(static_cast<Scenes>(9));
  EXPECT_EQ(beforeClose, 0);
  EXPECT_FALSE(PanelActive());
  world.StepSeconds(0.5);
  EXPECT_EQ(world.ActiveScene(), "MainMenu");
}

TEST_F(SceneChangeTest, PauseDoesNotCarryIntoTheNextScene) {
  engine::Time::SetTimeScale(0.0f);
  world.Step();
  controller->LoadNextScene(Scenes::SettingsScene);
  // Checked before any step: the time scale is restored inside the call, not on arrival.
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
  world.StepSeconds(0.5);
  EXPECT_EQ(world.ActiveScene(), "SettingsScene");
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(SceneChangeTest, SceneThatCannotBeLoadedLeavesThePlayerInTheCurrentScene) {
  engine::SetLogToStderr(false);
  // The unknown component type makes the load fail after the change has begun, so the event has
  // already fired once.
  world.WriteScene("SettingsScene", R"({"objects": [{"id": "x", "name": "X", "components": [{"type": "NoSuchType"}]}]})");
  controller->LoadNextScene(Scenes::SettingsScene);
  world.StepSeconds(0.5);
  EXPECT_EQ(world.ActiveScene(), "MainMenu");
  EXPECT_FALSE(PanelActive());
  // A later change runs normally.
  controller->LoadNextScene(Scenes::PolicyScene);
  // One for the failed change and one for this: the failure must have released the guard that
  // ignores a second change.
  EXPECT_EQ(beforeClose, 2);
  world.StepSeconds(0.5);
  EXPECT_EQ(world.ActiveScene(), "PolicyScene");
}

TEST_F(SceneChangeTest, SimpleLoadingShowsThePanelWithoutProgress) {
  controller->ShowSipmleLoading();
  EXPECT_TRUE(PanelActive());
  auto* bar = world.Find<engine::Image>("Canvas/Loading/Panel/Progress");
  auto* percent = world.Find<engine::Text>("Canvas/Loading/Panel/Percent");
  // The components are disabled, not their objects, so hiding must enable them again for the next
  // change with progress.
  EXPECT_FALSE(bar->IsEnabled());
  EXPECT_FALSE(percent->IsEnabled());
  controller->HideSimpleLoading();
  EXPECT_FALSE(PanelActive());
  EXPECT_TRUE(bar->IsEnabled());
  EXPECT_TRUE(percent->IsEnabled());
}

// An animated panel: "NormalState" shows it, "HideLoading" fades it out.
constexpr const char* PANEL_ANIMATOR = R"({
  "parameters": [{"name": "NormalState", "type": "trigger"}, {"name": "HideLoading", "type": "trigger"}],
  "defaultState": "Shown",
  "states": [
    {"name": "Shown", "length": 0.3, "loop": true,
     "transitions": [{"to": "Hiding", "conditions": [{"parameter": "HideLoading", "mode": "set"}]}]},
    {"name": "Hiding", "length": 1.0}
  ],
  "anyState": [{"to": "Shown", "conditions": [{"parameter": "NormalState", "mode": "set"}], "toSelf": false}]
})";

TEST(AnimatedPanelTest, NewSceneShowsHundredForTheDelayThenWaitsTheStateCurrentWhenTheFadeIsAsked) {
  FlowTestWorld world;
  world.assets.Write("animators/panel.json", PANEL_ANIMATOR);
  SceneContents contents;
  contents.timeDelayLoading = 0.5f;
  std::string scene = LoadingSceneJson(contents);
  // The animator sits on the controller's object.
  const std::string controllerEntry = R"({"type": "SceneStateController")";
  // The trailing comma keeps the component list valid JSON, with the Animator placed ahead of the
  // controller.
  scene.insert(scene.find(controllerEntry), R"({"type": "Animator", "controller": "animators/panel.json"}, )");
  world.WriteScene("SettingsScene", scene);
  ASSERT_TRUE(world.Start("SettingsScene"));
  world.Step();
  auto* controller = world.Find<SceneStateController>("Canvas/Loading");
  ASSERT_TRUE(controller->animator);
  engine::SceneObject* panel = world.Object("Canvas/Loading/Panel");

  world.Step();
  EXPECT_EQ(world.Percent(), "100");
  // Stops just short of the 0.5 s delay, so the fade has not been asked for yet.
  world.StepSeconds(0.45);
  EXPECT_TRUE(panel->ActiveSelf());
  EXPECT_EQ(controller->animator->GetCurrentAnimatorStateInfo(0).Name, "Shown");
  // Right after "HideLoading" the current state is still "Shown" (0.3 s), so the panel goes
  // about 0.8 s in, long before the 1 s fade would end.
  double hiddenAfter = world.StepUntil([&] { return !panel->ActiveSelf(); }, 3.0);
  // Delay 0.5 plus the "Shown" length 0.3 gives 0.8, with two frames of stepping allowed for.
  // Waiting for "Hiding" instead would give about 1.5, far outside the 0.06 tolerance.
  EXPECT_NEAR(0.45 + hiddenAfter, 0.8 + 2 * FlowTestWorld::FRAME, 0.06);
  EXPECT_EQ(controller->animator->GetCurrentAnimatorStateInfo(0).Name, "Hiding");
}

}  // namespace
