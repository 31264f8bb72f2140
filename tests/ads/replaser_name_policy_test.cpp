// The product name in the policy text.
#include <gtest/gtest.h>

#include "ads/replaser_name_policy.h"
#include "localization/localization_manager.h"
#include "tests/flow/flow_test_world.h"

namespace {

using flow_test::FlowTestWorld;

TEST(ReplaserNamePolicyTest, EveryPlaceholderIsReplacedOnceAndOtherTextIsLeftAlone) {
  struct Case {
    const char* text;
    const char* name;
    const char* result;
  };
  // The fourth case has a name that contains the placeholder: inserted text must not be searched
  // again, or the replacement would never end. The fifth shows that matching ignores word borders,
  // since NAMEAPPP becomes XP, while the shorter NAMEAP stays.
  const Case cases[] = {
      {"NAMEAPP collects no data. NAMEAPP shows ads.", "Velka's House", "Velka's House collects no data. Velka's House shows ads."},
      {"No placeholder here.", "Velka's House", "No placeholder here."},
      {"NAMEAPPNAMEAPP", "X", "XX"},
      {"NAMEAPP", "NAMEAPP!", "NAMEAPP!"},
      {"NAMEAP NAMEAPPP", "X", "NAMEAP XP"},
      {"", "X", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ReplaserNamePolicy::ReplaceName(c.text, c.name), c.result) << c.text;
}

TEST(ReplaserNamePolicyTest, LocalizedPolicyTextShowsTheProductName) {
  FlowTestWorld world;
  world.WriteLanguage("EN", R"({"items": [{"key": "policy_text", "value": "NAMEAPP keeps no data.\nNAMEAPP."}]})");
  flow_test::SceneContents contents;
  contents.extraObjects = R"({"id": "texts", "name": "Texts", "components": [{"type": "LocalizationManager"}]})";
  world.WriteScene("PreloadScene", flow_test::LoadingSceneJson(contents));
  // The text starts as a bare placeholder and gets its sentence from the localization, so the
  // expected result appears only if the name is put in after the localized text.
  contents.extraObjects = R"({"id": "policy", "name": "Policy", "components": [{"type": "Text", "text": "NAMEAPP"},
      {"type": "LocalizedText", "key": "policy_text"}, {"type": "ReplaserNamePolicy"}]})";
  world.WriteScene("PolicyScene", flow_test::LoadingSceneJson(contents));
  ASSERT_TRUE(world.Start("PreloadScene"));
  LocalizationManager::instance->LoadLocalizedText();
  // Loading finishes some frames later; the policy scene is opened only when the texts are ready.
  ASSERT_GE(world.StepUntil([] { return LocalizationManager::instance->isReady; }, 1.0), 0.0);
  ASSERT_TRUE(world.scenes->LoadScene("PolicyScene"));
  world.Step(2);
  EXPECT_EQ(world.Find<engine::Text>("Policy")->text, "Velka's House keeps no data.\nVelka's House.");
}

}  // namespace
