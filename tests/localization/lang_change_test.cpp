// Language buttons: the new language's texts are loaded, stored, and the running scene is
// reloaded directly so that every text is filled again.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "flow/scene_state_controller.h"
#include "localization/lang_change.h"
#include "localization/localization_manager.h"
#include "tests/flow/flow_test_world.h"

namespace {

using flow_test::FlowTestWorld;

// Each test starts in a settings scene whose title already shows the English text, with a Russian
// button and an inactive panel beside it.
class LangChangeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.WriteLanguage("EN", R"({"items": [{"key": "play", "value": "Play"}]})");
    world.WriteLanguage("RU", R"({"items": [{"key": "play", "value": "Играть"}]})");
    flow_test::SceneContents contents;
    // The panel reference names the object's id, "wait", not its name.
    contents.extraObjects = R"({"id": "texts", "name": "Texts", "components": [{"type": "LocalizationManager"}]},
      {"id": "title", "name": "Title", "components": [{"type": "Text"}, {"type": "LocalizedText", "key": "play"}]},
      {"id": "wait", "name": "Wait", "active": false},
      {"id": "ru", "name": "RuButton", "components": [{"type": "LangChange", "_langFileName": "RU", "_panel": {"ref": "wait"}}]})";
    world.WriteScene("SettingsScene", flow_test::LoadingSceneJson(contents));
    ASSERT_TRUE(world.Start("SettingsScene"));
    LocalizationManager::instance->LoadLocalizedText();
    // Loading takes several frames; a negative result from StepUntil means that the second ran out
    // first.
    ASSERT_GE(world.StepUntil([] { return LocalizationManager::instance->isReady; }, 1.0), 0.0);
    // The title started before the texts were in.
    ASSERT_TRUE(world.scenes->LoadScene("SettingsScene"));
    world.Step(2);
    ASSERT_EQ(Title(), "Play");
  }
  // Looks the object up on each call, because a reload replaces it and a kept pointer would belong
  // to the old scene.
  std::string Title() const { return world.Find<engine::Text>("Title")->text; }

  FlowTestWorld world;
};

TEST_F(LangChangeTest, SceneIsReloadedOnlyOnceTheNewTextsAreInAndShowsThem) {
  int beforeClose = 0;
  world.Find<SceneStateController>("Canvas/Loading")->BeforeCloceScene.Subscribe(this, 1, [&] { ++beforeClose; });
  // This reference turning empty is the sign that the scene was reloaded.
  engine::Ref<engine::SceneObject> oldTitle(world.Object("Title"));
  // With time stopped, the change must still go through, and the scale must be back at 1
  // afterwards.
  engine::Time::SetTimeScale(0.0f);
  // Holding back the file keeps the load pending, so a reload that did not wait for the texts
  // would show up as a lost title.
  world.delivery->deliver = false;
  world.Find<LangChange>("RuButton")->LanguageChange();
  EXPECT_TRUE(world.Object("Wait")->ActiveSelf());
  world.StepSeconds(0.5);
  EXPECT_TRUE(oldTitle);
  world.delivery->deliver = true;
  ASSERT_GE(world.StepUntil([&] { return !oldTitle; }, 1.0), 0.0);
  world.Step();
  EXPECT_EQ(Title(), "Играть");
  EXPECT_EQ(world.ActiveScene(), "SettingsScene");
  // 30 is the number stored for RU.
  EXPECT_EQ(world.settings->GetInt("lang"), 30);
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
  // A direct load: no loading panel change and no BeforeCloceScene.
  EXPECT_EQ(beforeClose, 0);
}

TEST_F(LangChangeTest, ButtonWithAnUnknownCodeDoesNothing) {
  engine::SetLogToStderr(false);
  for (const char* code : {"FR", "ru", "../RU", ""}) {
    auto* button = world.Find<LangChange>("RuButton");
    button->_langFileName = code;
    // If a refused code caused a reload after all, this reference would be empty after the wait.
    engine::Ref<engine::SceneObject> title(world.Object("Title"));
    button->LanguageChange();
    EXPECT_FALSE(world.Object("Wait")->ActiveSelf()) << code;
    world.StepSeconds(0.3);
    EXPECT_TRUE(title) << code;
    EXPECT_EQ(Title(), "Play") << code;
  }
}

}  // namespace
