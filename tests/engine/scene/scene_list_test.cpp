/*
 * Checks how the list of scenes is read from an assets folder and searched. One test looks names
 * up in a fixture, one feeds a faulty list from a temporary folder, and one pins the list in the
 * repository's own assets, so a change to that list must be repeated here.
 */
#include <gtest/gtest.h>

#include "engine/scene/scene_list.h"
#include "tests/engine/scene/temp_assets.h"

namespace {

TEST(SceneListTest, ScenesAreFoundByNameIgnoringCaseFolderAndExtensionOrByIndex) {
  engine::SceneList list = engine::SceneList::Load(scene_test::FixtureRoot("good"));
  EXPECT_TRUE(list.Problems().empty());
  struct Case {
    const char* name;
    int index;
  };
  // An index of -1 means not found; "Hal" shows that a mere prefix of "Hall" does not match.
  const Case cases[] = {{"Hall", 0},        {"hall", 0},  {"CELLAR", 1}, {"scenes/Cellar.json", 1},
                        {"Cellar.json", 1}, {"Attic", -1}, {"", -1},     {"Hal", -1}};
  for (const Case& c : cases) EXPECT_EQ(list.IndexOf(c.name), c.index) << c.name;
  EXPECT_EQ(list.NameAt(1), "Cellar");
  EXPECT_EQ(list.NameAt(2), "");
  EXPECT_EQ(list.NameAt(-1), "");
  EXPECT_EQ(engine::SceneList::FileOf("Cellar"), "scenes/Cellar.json");
}

TEST(SceneListTest, BadEntriesAreReportedAndLeftOutWhileTheRestLoads) {
  scene_test::TempAssets assets;
  assets.Write("scenes/build.json", R"({"scenes": ["Menu", "menu", "scenes/Game.json", 3, "Game"], "extra": 1})");
  engine::SceneList list = engine::SceneList::Load(assets.Root());
  // "menu" repeats "Menu" apart from case. The rejected "scenes/Game.json" does not claim its
  // name, so the later plain "Game" is accepted.
  EXPECT_EQ(list.Names(), (std::vector<std::string>{"Menu", "Game"}));
  ASSERT_EQ(list.Problems().size(), 4u);
  EXPECT_EQ(list.Problems()[0].Field, "extra");
  EXPECT_EQ(list.Problems()[1].Field, "scenes[1]");  // listed twice
  EXPECT_EQ(list.Problems()[2].Field, "scenes[2]");  // written with folder and extension
  EXPECT_EQ(list.Problems()[3].Field, "scenes[3]");  // not a name
}

TEST(SceneListTest, TheGameListsItsFiveScenesInBuildOrder) {
  engine::SceneList list = engine::SceneList::Load(std::filesystem::path(VELKA_SOURCE_DIR) / "assets");
  EXPECT_TRUE(list.Problems().empty());
  EXPECT_EQ(list.Names(),
            (std::vector<std::string>{"PreloadScene", "PolicyScene", "MainMenu", "SettingsScene", "SampleScene"}));
}

}  // namespace
