// The end panel as a finale makes it: from its template under the canvas, handed the scene's
// controller; its button leads back to the main menu.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/scene/scene_loader.h"
#include "flow/end_panel.h"
#include "flow/scene_state_controller.h"
#include "tests/fixtures/interaction/hand_scene_world.h"

using hand_test::HandSceneWorld;

namespace {

// Returns the component of a copy placed under the canvas, not of the loaded master. A fatal
// assertion needs a void function, so a missing template is reported with EXPECT and null is
// returned, on which the caller's ASSERT stops the test.
EndPanel* MakeEndPanel(HandSceneWorld& world) {
  engine::SceneObject* master = engine::SceneLoader(world.Engine()).LoadTemplate("templates/end_panel.json");
  EXPECT_NE(master, nullptr);
  if (!master) return nullptr;
  engine::SceneObject* panel = world.Engine().Instantiate(*master, world.Object("Canvas"));
  return panel->GetComponent<EndPanel>();
}

}  // namespace

TEST(EndPanel, ItsButtonLoadsTheMainMenuAndThePanelGoes) {
  HandSceneWorld world;
  world.WaitForDayOne();
  EndPanel* panel = MakeEndPanel(world);
  ASSERT_NE(panel, nullptr);
  // The controller has to be handed over before the click, because the button changes the scene
  // through it.
  panel->SetSceneManager(world.Find<SceneStateController>("LoadingCanvas"));
  world.Step();
  EXPECT_EQ(world.Find<engine::Text>("Canvas/EndPanel/Title")->text, "You escaped!");
  world.Ask(R"({"cmd":"click","path":"Canvas/EndPanel/MainMenuButton"})");
  // The click hides the panel at once, but the object is only gone after the next frame, hence the
  // two checks with a step between them.
  EXPECT_FALSE(world.ActiveSelf("Canvas/EndPanel"));
  world.Step();
  EXPECT_EQ(world.Object("Canvas/EndPanel"), nullptr);
  EXPECT_GE(world.StepUntil([&] { return world.Engine().ActiveScene().GetName() == "MainMenu"; }, 10.0), 0.0);
}

TEST(EndPanel, WithoutAControllerItSaysSoAndStays) {
  HandSceneWorld world;
  world.WaitForDayOne();
  EndPanel* panel = MakeEndPanel(world);
  ASSERT_NE(panel, nullptr);
  world.Step();
  // Empties the log so that only lines written from the click onwards are searched.
  engine::DrainLogBuffer();
  world.Ask(R"({"cmd":"click","path":"Canvas/EndPanel/MainMenuButton"})");
  world.StepSeconds(1.0);
  EXPECT_TRUE(world.ActiveSelf("Canvas/EndPanel"));
  EXPECT_EQ(world.Engine().ActiveScene().GetName(), "SampleScene");
  bool told = false;
  // Looks just for the method's name, so the rest of the message may be reworded.
  for (const std::string& line : engine::DrainLogBuffer()) told = told || line.find("SetSceneManager") != std::string::npos;
  EXPECT_TRUE(told);
}
