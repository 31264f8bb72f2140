// The consent scene's choices: what reaches the SDK, what is stored and written, where it leads.
#include <gtest/gtest.h>

#include "ads/ad_data.h"
#include "tests/flow/flow_test_world.h"

namespace {

using flow_test::FlowTestWorld;

struct ChoiceCase {
  const char* name;
  void (AdData::*choice)();
  std::vector<bool> consentCalls;
  std::optional<int> stored;
};

TEST(AdDataTest, ChoiceIsPassedOnStoredOnDiskAndTheMainMenuFollows) {
  const ChoiceCase cases[] = {
      {"allow", &AdData::SetRelevant, {true}, 0},
      {"refuse", &AdData::SetNotRelevant, {false}, 1},
      {"leave without a choice", &AdData::GoMenu, {}, std::nullopt},
  };
  for (const ChoiceCase& c : cases) {
    FlowTestWorld world;
    flow_test::SceneContents contents;
    contents.extraObjects = R"({"id": "consent", "name": "Consent", "components": [{"type": "AdData", "GOSceneStateController": {"ref": "canvas/loading"}}]})";
    world.WriteScene("PolicyScene", flow_test::LoadingSceneJson(contents));
    ASSERT_TRUE(world.Start("PolicyScene"));
    world.Step();
    (world.Find<AdData>("Consent")->*c.choice)();
    EXPECT_EQ(world.ConsentCalls(), c.consentCalls) << c.name;
    engine::StoredSettings disk(world.prefs.Root());
    EXPECT_EQ(disk.HasKey("Ad") ? std::optional<int>(disk.GetInt("Ad")) : std::nullopt, c.stored) << c.name;
    EXPECT_GE(world.StepUntil([&] { return world.ActiveScene() == "MainMenu"; }, 1.0), 0.0) << c.name;
    // The session's cache is the start-up's business; the choice leaves it alone.
    EXPECT_EQ(DataStatic::CurrentSessionAdRelevantState, -1) << c.name;
  }
}

}  // namespace
