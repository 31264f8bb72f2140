// The main menu's difficulty buttons as shipped (templates/difficulty_buttons.json): reading and
// repairing the stored choice, the one border, the description, and storing a press at once.
#include <gtest/gtest.h>

#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"
#include "flow/difficulty_controller.h"
#include "flow/difficulty_starter.h"
#include "tests/flow/difficulty/difficulty_test_world.h"

using difficulty_test::DifficultyWorld;

namespace {

class DifficultyButtonsTest : public ::testing::Test {
 protected:
  // Places the menu's buttons and runs the first frame, in which the chosen button gets its border.
  void OpenMenu() {
    world.AddTexts({"difficulty_ghost_description", "difficulty_normal_description", "difficulty_hard_description"});
    buttons = &world.Place("templates/difficulty_buttons.json");
    world.World().Step();
  }
  // Needs the buttons to be placed already and the name to exist, since the result of Find is used
  // without a check.
  engine::SceneObject& Child(const std::string& name) { return buttons->GetTransform().Find(name)->GetSceneObject(); }
  // Buttons whose object has a live border below it.
  std::vector<std::string> ButtonsWithBorder() {
    // Names come out in the fixed order ghost, normal, hard, so a test can compare the whole list
    // and thereby also prove that no other button has a border.
    std::vector<std::string> out;
    for (const char* name : {"GhostButton", "NormalButton", "HardButton"}) {
      auto* controller = Child(name).GetComponent<DifficultyController>();
      // A border replaced during this frame may still be reachable through the reference while it
      // waits for destruction, so being set is not enough to count.
      if (controller->_borderImage && !controller->_borderImage->IsPendingDestroy() &&
          controller->_borderImage->ActiveSelf()) {
        out.push_back(name);
      }
    }
    return out;
  }
  std::string Description() { return Child("Description").GetComponent<engine::Text>()->text; }
  // Fails the test if the button refuses the press, then runs one frame so that its effects are in
  // place before the caller looks.
  void Press(const std::string& name) {
    ASSERT_TRUE(Child(name).GetComponent<engine::Button>()->Press()) << name;
    world.World().Step();
  }

  DifficultyWorld world;
  engine::SceneObject* buttons = nullptr;
};

TEST_F(DifficultyButtonsTest, NothingStoredGivesNormalWithTheBorderUnderTheNormalButton) {
  OpenMenu();
  EXPECT_EQ(DataStatic::CurrentDifficulty, DataStatic::DifficultyNormal);
  EXPECT_EQ(ButtonsWithBorder(), std::vector<std::string>{"NormalButton"});
  EXPECT_EQ(Description(), "difficulty_normal_description text");
}

// Uses plain TEST because every stored value needs a world of its own, with fresh settings and
// newly placed buttons.
TEST(DifficultyButtons, AStoredValueOutsideOneToThreeIsRepairedToNormalAndWrittenToDisk) {
  for (int stored : {5, 0, 4, -1}) {
    SCOPED_TRACE(stored);
    DifficultyWorld fresh;
    fresh.Settings().SetInt("difficulty", stored);
    // Puts the bad value on disk first. The later checks then show that the repair replaced it
    // there and left nothing unsaved.
    fresh.Settings().Save();
    fresh.AddTexts({"difficulty_normal_description"});
    engine::SceneObject& placed = fresh.Place("templates/difficulty_buttons.json");
    fresh.World().Step();
    EXPECT_EQ(DataStatic::CurrentDifficulty, 2);
    // The fallback 0 differs from the expected 2, so a missing key cannot pass as a repaired one.
    EXPECT_EQ(fresh.Settings().GetInt("difficulty", 0), 2);
    EXPECT_FALSE(fresh.Settings().HasUnsavedChanges());
    EXPECT_EQ(fresh.StoredOnDisk("difficulty", 0), 2);
    auto* normal = placed.GetTransform().Find("NormalButton")->GetSceneObject().GetComponent<DifficultyController>();
    EXPECT_TRUE(normal->_borderImage);
  }
}

TEST_F(DifficultyButtonsTest, AStoredChoiceIsShownAsItIs) {
  // Set before the menu opens, because the stored choice is read when the buttons start up.
  world.Settings().SetInt("difficulty", 3);
  OpenMenu();
  EXPECT_EQ(DataStatic::CurrentDifficulty, 3);
  EXPECT_EQ(ButtonsWithBorder(), std::vector<std::string>{"HardButton"});
  EXPECT_EQ(Description(), "difficulty_hard_description text");
}

TEST_F(DifficultyButtonsTest, PressingHardMovesTheBorderShowsItsDescriptionAndStoresThreeAtOnce) {
  OpenMenu();
  Press("HardButton");
  EXPECT_EQ(ButtonsWithBorder(), std::vector<std::string>{"HardButton"});
  EXPECT_EQ(Description(), "difficulty_hard_description text");
  EXPECT_EQ(DataStatic::CurrentDifficulty, 3);
  // Reads the folder through a second settings object and the test never calls Save, so the press
  // itself must have written the 3.
  EXPECT_EQ(world.StoredOnDisk("difficulty", 0), 3);
  // The old border is gone for good, not only hidden: one border in the whole menu.
  auto* starter = buttons->GetComponent<DifficultyStarter>();
  // Starter and pressed button must refer to the very same object, and the former button's
  // reference must be empty.
  EXPECT_EQ(starter->_diffucultyBorder.Get(),
            Child("HardButton").GetComponent<DifficultyController>()->_borderImage.Get());
  EXPECT_FALSE(Child("NormalButton").GetComponent<DifficultyController>()->_borderImage);
}

TEST_F(DifficultyButtonsTest, PressingTheChosenButtonAgainKeepsItsOneBorder) {
  OpenMenu();
  // Remembers the object itself: after the second press the same border has to be there, not a new
  // one that looks alike.
  engine::SceneObject* border = Child("NormalButton").GetComponent<DifficultyController>()->_borderImage.Get();
  Press("NormalButton");
  EXPECT_EQ(Child("NormalButton").GetComponent<DifficultyController>()->_borderImage.Get(), border);
  EXPECT_EQ(ButtonsWithBorder(), std::vector<std::string>{"NormalButton"});
}

// AddTexts is not called, so the world holds no LocalizationManager. The raw key appears without
// the " text" ending that the test table would add.
TEST_F(DifficultyButtonsTest, WithoutATextServiceTheDescriptionShowsItsKey) {
  buttons = &world.Place("templates/difficulty_buttons.json");
  world.World().Step();
  Press("GhostButton");
  EXPECT_EQ(Description(), "difficulty_ghost_description");
}

}  // namespace
