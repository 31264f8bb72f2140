// The crouch button: the crouch toggle and the swap of its two pictures.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"
#include "player/fps_controller_player.h"
#include "tests/ui/ui_test_world.h"
#include "ui/change_button_img.h"
#include "ui/keyboard_listener.h"

using ui_test::UiWorld;

namespace {

// A player and a crouch button wired to it. The button stays inactive until its pictures,
// controller and key listener are set, and one frame is then run so that a test starts with
// components that have already been through a frame.
struct CrouchButton {
  explicit CrouchButton(UiWorld& world) {
    fps = world.Create("Player")->AddComponent<FPSControllerPlayer>();
    fps->WalkSpeed = 3;
    object = world.Create("Crouch");
    object->SetActive(false);
    image = object->AddComponent<engine::Image>();
    image->sprite = "textures/ui/crouch.png";
    object->AddComponent<engine::Button>();
    auto* listener = world.Create("Key", object)->AddComponent<KeyBoardListener>();
    listener->_keyCode = engine::KeyCode::C;
    button = object->AddComponent<ChangeButtonImg>();
    button->ImgChanget = "textures/ui/stand.png";
    button->_fPS = fps;
    button->_keyBoardListener = listener;
    object->SetActive(true);
    world.Step();
  }
  FPSControllerPlayer* fps;
  engine::SceneObject* object;
  engine::Image* image;
  ChangeButtonImg* button;
};

TEST(ChangeButtonImg, EachPressTogglesTheCrouchAndSwapsThePictureAlsoWhenTheCrouchIsRefused) {
  UiWorld world(/*touchDevice=*/true);
  CrouchButton b(world);
  b.button->ChangeImgState();
  EXPECT_TRUE(b.fps->CrounchState());
  EXPECT_EQ(b.image->sprite, "textures/ui/stand.png");
  b.fps->BlockPlayer();
  b.button->ChangeImgState();
  EXPECT_TRUE(b.fps->CrounchState()) << "blocked: still crouched";
  EXPECT_EQ(b.image->sprite, "textures/ui/crouch.png") << "the picture swaps anyway";
  b.fps->UnBlockPlayer();
  b.button->ChangeImgState();
  EXPECT_FALSE(b.fps->CrounchState());
  // The refused press left picture and crouch out of step, and they stay so: the player now stands
  // while the sprite is the one first shown for crouching.
  EXPECT_EQ(b.image->sprite, "textures/ui/stand.png");
}

TEST(ChangeButtonImg, ItsKeyIsIgnoredWhileTheGameIsPaused) {
  UiWorld world(/*touchDevice=*/false);
  CrouchButton b(world);
  engine::Time::SetTimeScale(0.0f);
  world.PressKey(engine::KeyCode::C);
  // The key listener is tested here, whereas the test above calls ChangeImgState directly.
  EXPECT_FALSE(b.fps->CrounchState());
  EXPECT_EQ(b.image->sprite, "textures/ui/crouch.png");
  engine::Time::SetTimeScale(1.0f);
  world.PressKey(engine::KeyCode::C);
  // One press after resuming gives one toggle. Had the paused press been stored, the two would
  // have cancelled out and left the player standing.
  EXPECT_TRUE(b.fps->CrounchState());
  EXPECT_EQ(b.image->sprite, "textures/ui/stand.png");
}

}  // namespace
