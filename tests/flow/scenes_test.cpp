// The Scenes table against the build list the game ships.
#include <gtest/gtest.h>

#include "engine/platform/asset_paths.h"
#include "engine/scene/scene_list.h"
#include "flow/scenes.h"

namespace {

// Holds the Scenes enum, its names and the shipped build list to one another. Each value must
// equal its scene's place in the list, and name and value must convert both ways, so reordering
// either side alone fails here.
TEST(ScenesTest, EveryMemberNamesTheSceneAtItsPlaceInTheShippedBuildList) {
  engine::SceneList list = engine::SceneList::Load(engine::AssetPaths::Root());
  ASSERT_TRUE(list.Problems().empty());
  ASSERT_EQ(list.Count(), 5);
  for (Scenes scene : {Scenes::PreloadScene, Scenes::PolicyScene, Scenes::MainMenu, Scenes::SettingsScene, Scenes::SampleScene}) {
    std::string name(SceneName(scene));
    EXPECT_EQ(list.NameAt(static_cast<int>(scene)), name);
    EXPECT_EQ(FindScene(name), scene);
  }
}

TEST(ScenesTest, OnlyExactMemberNamesResolve) {
  // 5 and -1 lie just outside the valid range of 0 to 4 and give an empty name.
  EXPECT_EQ(SceneName(static_cast<Scenes>(5)), "");
  EXPECT_EQ(SceneName(static_cast<Scenes>(-1)), "");
  for (const char* name : {"mainmenu", "MainMenu.json", "scenes/MainMenu", "", "../MainMenu", "MainMenu "}) {
    EXPECT_EQ(FindScene(name), std::nullopt) << name;
  }
}

}  // namespace
