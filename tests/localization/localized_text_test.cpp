// Scene texts filled from keys when they start.
#include <gtest/gtest.h>

#include "localization/localization_manager.h"
#include "localization/localized_text.h"
#include "tests/flow/flow_test_world.h"

namespace {

using flow_test::FlowTestWorld;

// The two objects are joined by a comma without enclosing brackets, the form that SceneWith hands
// on as extra objects. "Title" starts from a placeholder, so a test can tell that its text was
// really replaced.
const std::string TITLES = R"({"id": "title", "name": "Title", "components": [{"type": "Text", "text": "placeholder"}, {"type": "LocalizedText", "key": "play"}]},
   {"id": "missing", "name": "Missing", "components": [{"type": "Text"}, {"type": "LocalizedText", "key": "nowhere"}]})";

std::string SceneWith(const std::string& objects) {
  flow_test::SceneContents contents;
  contents.extraObjects = objects;
  return flow_test::LoadingSceneJson(contents);
}

TEST(LocalizedTextTest, TextShowsTheCurrentLanguagesTextOrTheMissingTextString) {
  FlowTestWorld world;
  world.WriteLanguage("EN", R"({"items": [{"key": "play", "value": "Play"}]})");
  world.WriteScene("PreloadScene", SceneWith(R"({"id": "texts", "name": "Texts", "components": [{"type": "LocalizationManager"}]})"));
  world.WriteScene("MainMenu", SceneWith(TITLES));
  ASSERT_TRUE(world.Start("PreloadScene"));
  // The language has to be ready before MainMenu loads, because a text is filled when it starts. A
  // negative result from StepUntil would mean that isReady did not turn true within the one
  // second.
  LocalizationManager::instance->LoadLocalizedText();
  ASSERT_GE(world.StepUntil([] { return LocalizationManager::instance->isReady; }, 1.0), 0.0);
  ASSERT_TRUE(world.scenes->LoadScene("MainMenu"));
  world.Step(2);
  EXPECT_EQ(world.Find<engine::Text>("Title")->text, "Play");
  EXPECT_EQ(world.Find<engine::Text>("Missing")->text, "Localized text not found");
}

// MainMenu is started directly and PreloadScene is not written, so nothing creates a
// LocalizationManager. Even the unknown key then appears as itself, "nowhere", instead of the
// missing-text string.
TEST(LocalizedTextTest, WithoutTheTextServiceTheKeyIsShown) {
  FlowTestWorld world;
  world.WriteScene("MainMenu", SceneWith(TITLES));
  ASSERT_TRUE(world.Start("MainMenu"));
  world.Step();
  EXPECT_EQ(LocalizationManager::instance, nullptr);
  EXPECT_EQ(world.Find<engine::Text>("Title")->text, "play");
  EXPECT_EQ(world.Find<engine::Text>("Missing")->text, "nowhere");
}

}  // namespace
