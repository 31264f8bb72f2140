// The shipped menu scenes and the loading panel load without a problem. The game scene needs
// every game folder's components; the whole-game scene check covers it.
#include <gtest/gtest.h>

#include "engine/platform/asset_paths.h"
#include "engine/scene/scene_loader.h"
#include "tests/flow/flow_test_world.h"

namespace {

TEST(MenuSceneFilesTest, EveryMenuSceneAndTheLoadingPanelLoadCleanly) {
  flow_test::RegisterGameComponents();
  engine::Engine engine;
  engine::SceneLoader loader(engine, engine::AssetPaths::Root());
  for (const std::string& name : flow_test::SceneNames()) {
    if (name == "SampleScene") continue;
    for (const engine::SceneProblem& problem : loader.CheckScene("scenes/" + name + ".json")) {
      ADD_FAILURE() << problem.ToString();
    }
  }
  for (const engine::SceneProblem& problem : loader.CheckTemplate("templates/loading_panel.json")) {
    ADD_FAILURE() << problem.ToString();
  }
}

}  // namespace
