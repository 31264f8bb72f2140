// The first-person controller in its scene: walking, looking, gravity and landing, footsteps,
// crouching and the settings window, driven as a player would.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "tests/player/player_scene.h"

using engine::Vector3;
using player_test::PlayerScene;

namespace {

constexpr float WALK_SPEED = 3.0f;         // the scene's WalkSpeed
constexpr float ONE_FRAME = WALK_SPEED / 60.0f;  // metres walked in one frame

// Touch points: the screen is 1280 pixels wide; the joystick's centre is at (170, 170).
constexpr float JOYSTICK_X = 170.0f, JOYSTICK_Y = 170.0f;
// A point in the right half of the screen, which begins at x = 640.
constexpr float LOOK_X = 900.0f, LOOK_Y = 400.0f;

// Each direction gets a scene of its own, so every walk starts from the same place with no input
// left over. One second at 3 m/s should give 3 m, give or take the 0.05 m of one frame.
TEST(PlayerWithAKeyboard, EachAxisHeldForOneSecondWalksWalkSpeedMetresWithFootsteps) {
  struct Case {
    const char* axis;
    float value;
    Vector3 direction;
  };
  for (Case c : {Case{"Vertical", 1, {0, 0, 1}}, Case{"Vertical", -1, {0, 0, -1}}, Case{"Horizontal", 1, {1, 0, 0}},
                 Case{"Horizontal", -1, {-1, 0, 0}}}) {
    SCOPED_TRACE(std::string(c.axis) + (c.value > 0 ? " +" : " -"));
    PlayerScene scene(/*touchDevice=*/false);
    scene.StepSeconds(0.5);  // settle on the floor
    // Drops the footsteps heard while settling, so that the count at the end belongs to the walk.
    scene.Footsteps();
    Vector3 start = scene.Position();
    scene.Axis(c.axis, c.value);
    scene.StepSeconds(1.0);
    scene.Axis(c.axis, 0);
    scene.Step(1);
    Vector3 moved = scene.Position() - start;
    EXPECT_NEAR(glm::dot(moved, c.direction), WALK_SPEED, ONE_FRAME);
    // What remains after taking away the part along the axis is the sideways drift. Its height is
    // left out of the check below.
    Vector3 across = moved - c.direction * glm::dot(moved, c.direction);
    EXPECT_NEAR(std::hypot(across.x, across.z), 0.0f, 0.01f) << "straight along the axis";
    EXPECT_GE(scene.Footsteps(), 1);
  }
}

TEST(PlayerWithAKeyboard, StandingStillMakesNoFootsteps) {
  PlayerScene scene(/*touchDevice=*/false);
  scene.StepSeconds(0.5);
  scene.Footsteps();
  // Three times as long as the walk that must give at least one footstep.
  scene.StepSeconds(3.0);
  EXPECT_EQ(scene.Footsteps(), 0);
}

TEST(PlayerWithAKeyboard, TheStepAndTheRampAreClimbedAndAWallStops) {
  PlayerScene scene(/*touchDevice=*/false);
  scene.StepSeconds(0.5);
  // The height at which the player rests on the floor; the heights below are measured from it.
  float floorY = scene.Position().y;
  // The 0.2 m step: a platform from z = 1.5 at x = 5.
  scene.Teleport({5, floorY, 0});
  scene.Axis("Vertical", 1);
  // 1.5 s at 3 m/s lead from z = 0 to about 4.5, well past the edge at 1.5. A player stopped by
  // the edge would fail the check on z.
  scene.StepSeconds(1.5);
  EXPECT_NEAR(scene.Position().y, floorY + 0.2f, 0.05f);
  EXPECT_GT(scene.Position().z, 3.5f);
  // The 15 degree ramp from z = 2 at x = -5.
  scene.Teleport({-5, floorY, 0});
  // The axis is still held from the step, so the player walks on as soon as it is teleported.
  scene.StepSeconds(3.0);
  Vector3 onRamp = scene.Position();
  EXPECT_GT(onRamp.z, 6.0f);
  // The height follows from the distance walked up the ramp: at z = 8 it would be 6 * tan(15°),
  // about 1.6 m.
  EXPECT_NEAR(onRamp.y - floorY, (onRamp.z - 2.0f) * std::tan(glm::radians(15.0f)), 0.25f);
  // The south wall's face is at z = -10.
  scene.Axis("Vertical", -1);
  scene.Teleport({0, floorY, -7});
  // Without the wall, two seconds would lead from -7 to -13. The player must stop with its centre
  // about 0.4 m before the face, and the second check makes sure that it got there.
  scene.StepSeconds(2.0);
  EXPECT_GE(scene.Position().z, -10.0f + 0.4f - 0.01f);
  EXPECT_LT(scene.Position().z, -9.0f);
}

TEST(PlayerWithAKeyboard, AFallOfMoreThanThreeTenthsOfASecondLandsWithAFootstep) {
  PlayerScene scene(/*touchDevice=*/false);
  scene.StepSeconds(0.5);
  float floorY = scene.Position().y;
  // On the 3 m ledge, then off its north edge (z = 7): about 0.8 s in the air.
  scene.Teleport({10, floorY + 3.0f, 6.2f});
  scene.StepSeconds(0.5);
  // Drops any sound of arriving on the ledge.
  scene.Footsteps();
  scene.Axis("Vertical", 1);
  // 0.6 s at 3 m/s are 1.8 m, from z = 6.2 to about 8, one metre past the edge.
  scene.StepSeconds(0.6);  // the capsule's centre well beyond the edge
  scene.Axis("Vertical", 0);
  scene.Footsteps();       // walking steps on the ledge
  scene.Step(3);
  float falling = scene.Position().y;
  EXPECT_TRUE(scene.Controller("inAir").AsBool());
  // The two bounds place the player in mid-fall, below the ledge and still above the floor, so the
  // silence checked next is that of the air.
  EXPECT_LT(falling, floorY + 2.9f);
  EXPECT_GT(falling, floorY + 0.5f);
  EXPECT_EQ(scene.Footsteps(), 0);
  scene.StepSeconds(1.0);
  EXPECT_NEAR(scene.Position().y, floorY, 0.05f);
  EXPECT_FALSE(scene.Controller("inAir").AsBool());
  // The axis was released before the fall, so no walking step can be mixed into this count.
  EXPECT_EQ(scene.Footsteps(), 1) << "the landing";
  // The landing that is heard sets the air time back to zero; the next test shows that a silent
  // one keeps it.
  EXPECT_EQ(scene.Controller("inAirTime").AsNumber(), 0.0);
}

TEST(PlayerWithAKeyboard, ShortFallsAddUpUntilOneOfThemLandsWithAFootstep) {
  PlayerScene scene(/*touchDevice=*/false);
  scene.StepSeconds(0.5);
  float floorY = scene.Position().y;
  scene.Footsteps();
  // Drops of 0.4 m (the foot test leaves the ground at 0.15 m): about 0.1 s in the air each.
  int drops = 0;
  // Each call of Footsteps uses up what it counts, so the condition sees the sounds of the latest
  // drop. At about 0.1 s a drop, the air time passes 0.3 s after a few of them. The limit of ten
  // ends the loop if the times do not add up.
  while (scene.Footsteps() == 0 && drops < 10) {
    scene.Teleport({0, floorY + 0.4f, 0});
    scene.StepSeconds(0.5);
    ++drops;
    if (drops == 1) {
      EXPECT_EQ(scene.Footsteps(), 0) << "one short fall is silent";
    }
  }
  EXPECT_GE(drops, 2);
  EXPECT_LT(drops, 10) << "the short falls never added up to a landing";
}

TEST(PlayerWithAKeyboard, TheCrouchKeyHalvesTheWalkingSpeedAndSwapsThePicture) {
  PlayerScene scene(/*touchDevice=*/false);
  scene.StepSeconds(0.5);
  float floorY = scene.Position().y;
  // The prompt belongs to the keyboard layout; on a touch device the object does not exist.
  EXPECT_TRUE(scene.Active("Canvas/Controls/Crouch/KeyC/Prompt"));
  scene.PressKey("C");
  EXPECT_DOUBLE_EQ(scene.Controller("_moveSpeed").AsNumber(), 1.5);
  EXPECT_TRUE(scene.Controller("_isCrouncing").AsBool());
  // The picture shows what the next press will do: while crouched, standing up.
  EXPECT_EQ(scene.Ask(R"({"cmd":"get","path":"Canvas/Controls/Crouch","component":"Image","field":"sprite"})").Find("value")->AsString(),
            "textures/ui/stand.png");
  // Lets the player settle with its shorter capsule before the distance is measured.
  scene.StepSeconds(0.5);
  Vector3 start = scene.Position();
  scene.Axis("Vertical", 1);
  scene.StepSeconds(1.0);
  scene.Axis("Vertical", 0);
  EXPECT_NEAR(scene.Position().z - start.z, 1.5f, ONE_FRAME);
  scene.PressKey("C");
  EXPECT_DOUBLE_EQ(scene.Controller("_moveSpeed").AsNumber(), 3.0);
  EXPECT_FALSE(scene.Controller("_isCrouncing").AsBool());
  scene.StepSeconds(0.5);
  // The capsule has grown back to full height, and the player must be neither sunk into the floor
  // nor left above it.
  EXPECT_NEAR(scene.Position().y, floorY, 0.06f) << "standing up again, the capsule stands on the floor";
}

TEST(PlayerWithAKeyboard, EscapeOpensTheSettingsWindowWhichPausesTheGameAndClosesIt) {
  PlayerScene scene(/*touchDevice=*/false);
  scene.StepSeconds(0.5);
  // The in-game settings button waits for the end of the wake-up, which shows it.
  scene.Runtime().GetEngine().FindObject("Canvas/Controls/SettingsOpen")->SetActive(true);
  scene.Step(1);
  scene.PressKey("Escape");
  EXPECT_TRUE(scene.Active("Canvas/SettingsWindow"));
  EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
  EXPECT_FALSE(scene.Runtime().GetInput().CursorLocked()) << "the window needs the pointer";
  EXPECT_FALSE(scene.Runtime().QuitRequested()) << "with a keyboard Escape is not the phone's back key";
  // Frames still run while the game is paused, but game time does not: after thirty frames and one
  // more the answers carry the same time.
  double paused = scene.Ask(R"({"cmd":"step","frames":30})").Find("time")->AsNumber();
  EXPECT_DOUBLE_EQ(scene.Ask(R"({"cmd":"step","frames":1})").Find("time")->AsNumber(), paused);
  // The key has to be read at time scale 0 too, or the window could not be closed this way.
  scene.PressKey("Escape");
  EXPECT_FALSE(scene.Active("Canvas/SettingsWindow"));
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
  EXPECT_TRUE(scene.Runtime().GetInput().CursorLocked());
}

TEST(PlayerWithAKeyboard, TheSensitivitySliderStartsAtTheControllersValueAndSetsWholeValues) {
  PlayerScene scene(/*touchDevice=*/false);
  scene.StepSeconds(0.5);
  scene.Runtime().GetEngine().FindObject("Canvas/Controls/SettingsOpen")->SetActive(true);
  scene.Step(1);
  scene.PressKey("Escape");
  scene.Step(1);
  // Reads the text afresh at each call, so the same lambda serves before and after the slider
  // moves.
  auto label = [&scene] {
    return scene.Ask(R"({"cmd":"get","path":"Canvas/SettingsWindow/Sensitivity/Label","component":"Text","field":"text"})")
        .Find("value")
        ->AsString();
  };
  EXPECT_EQ(label(), "Sensitivity 5");
  // A fraction is cut off, not rounded: 7.8 becomes 7 and not 8, in the label and in the
  // controller alike.
  scene.Ask(R"({"cmd":"call","path":"Canvas/SettingsWindow/Sensitivity","component":"Slider","method":"SetValue","args":[7.8]})");
  EXPECT_EQ(label(), "Sensitivity 7");
  EXPECT_DOUBLE_EQ(scene.Controller("CameraSencivity").AsNumber(), 7.0);
}

TEST(PlayerOnATouchDevice, TheSettingsButtonsPauseAndResumeTheGame) {
  PlayerScene scene(/*touchDevice=*/true);
  scene.StepSeconds(0.5);
  EXPECT_FALSE(scene.Active("Canvas/Controls/SettingsOpen")) << "hidden until the end of the wake-up";
  // A null pointer, not an inactive object, is expected: on a touch device the prompt is absent
  // from the scene.
  EXPECT_EQ(scene.Runtime().GetEngine().FindObject("Canvas/Controls/Crouch/KeyC/Prompt"), nullptr)
      << "no key prompts on a touch device";
  // Stands in for the end of the wake-up, which would show the button.
  scene.Runtime().GetEngine().FindObject("Canvas/Controls/SettingsOpen")->SetActive(true);
  scene.Ask(R"({"cmd":"click","path":"Canvas/Controls/SettingsOpen"})");
  scene.Step(1);
  EXPECT_TRUE(scene.Active("Canvas/SettingsWindow"));
  EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
  scene.Ask(R"({"cmd":"click","path":"Canvas/SettingsWindow/Close"})");
  scene.Step(1);
  EXPECT_FALSE(scene.Active("Canvas/SettingsWindow"));
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST(PlayerOnATouchDevice, TheJoystickWalksAtFullSpeedWhateverItsDeflection) {
  PlayerScene scene(/*touchDevice=*/true);
  scene.StepSeconds(0.5);
  scene.Footsteps();
  Vector3 start = scene.Position();
  scene.Touch(1, "began", JOYSTICK_X, JOYSTICK_Y);
  // A frame between "began" and "moved" lets the controller take the finger for walking before it
  // is pushed.
  scene.Step(1);
  scene.Touch(1, "moved", JOYSTICK_X, JOYSTICK_Y + 30);  // a small push forwards
  scene.StepSeconds(1.0);
  scene.Touch(1, "ended", JOYSTICK_X, JOYSTICK_Y + 30);
  scene.Step(2);
  float walked = scene.Position().z - start.z;
  // The push is 30 pixels, yet the distance is that of full speed for one second. Two frames are
  // allowed here, as the finger goes down and up in frames of its own.
  EXPECT_NEAR(walked, WALK_SPEED, 2 * ONE_FRAME);
  EXPECT_GE(scene.Footsteps(), 1);
  Vector3 stopped = scene.Position();
  scene.StepSeconds(0.5);
  EXPECT_NEAR(glm::length(scene.Position() - stopped), 0.0f, 0.01f) << "lifting the finger stops";
}

TEST(PlayerOnATouchDevice, ATouchThatBeginsBetweenTheRegionsNeitherWalksNorLooks) {
  PlayerScene scene(/*touchDevice=*/true);
  scene.StepSeconds(0.5);
  Vector3 start = scene.Position();
  Vector3 body = scene.Rotation("Player");
  Vector3 camera = scene.Rotation("Player/Camera");
  // x = 384 lies between the walking quarter, which ends at 320, and the look half, which begins
  // at 640.
  float x = 1280 * 0.3f;
  scene.Touch(1, "began", x, LOOK_Y);
  scene.Step(1);
  // The finger visits 784, 884, 100 and 60. Where a touch begins decides its role, so crossing
  // into a region later must not give it one.
  for (float to : {x + 400, x + 500, 100.0f, 60.0f}) {  // into the look half, then into the walking quarter
    scene.Touch(1, "moved", to, LOOK_Y + 50);
    scene.Step(5);
  }
  scene.Touch(1, "ended", 60, LOOK_Y);
  scene.Step(2);
  EXPECT_NEAR(glm::length(scene.Position() - start), 0.0f, 0.01f);
  EXPECT_EQ(scene.Rotation("Player"), body);
  EXPECT_EQ(scene.Rotation("Player/Camera"), camera);
  // -1 means that no finger holds the role.
  EXPECT_EQ(scene.Controller("leftFingerId").AsNumber(), -1);
  EXPECT_EQ(scene.Controller("rightFingerId").AsNumber(), -1);
}

TEST(PlayerOnATouchDevice, AFingerOnTheRightHalfTurnsTheBodyAndPitchesTheCamera) {
  PlayerScene scene(/*touchDevice=*/true);
  scene.StepSeconds(0.5);
  scene.Touch(1, "began", LOOK_X, LOOK_Y);
  scene.Step(1);
  scene.Touch(1, "moved", LOOK_X + 60, LOOK_Y - 60);  // right and down
  scene.Step(1);
  float sensitivity = 5, dt = 1.0f / 60;
  // 60 pixels * 5 / 60 = 5 degrees for the one frame. The pitch gets the same amount, positive for
  // down, since y grows upwards on the screen.
  EXPECT_NEAR(scene.Rotation("Player").y, 60 * sensitivity * dt, 0.01f);
  EXPECT_NEAR(scene.Controller("cameraPitch").AsNumber(), 60 * sensitivity * dt, 0.01f) << "dragging down looks down";
  EXPECT_NEAR(scene.Rotation("Player/Camera").x, 60 * sensitivity * dt, 0.01f);
  scene.Touch(1, "ended", LOOK_X + 60, LOOK_Y - 60);
  scene.Step(1);
}

// Two fingers on the right half: the first looks; when it is lifted, the second takes over on its
// next move only if nothing moved since it touched down.
TEST(PlayerOnATouchDevice, ASecondLookFingerTakesOverOnlyIfNothingMovedSinceItTouchedDown) {
  for (bool firstMovedAfterSecond : {false, true}) {
    SCOPED_TRACE(firstMovedAfterSecond ? "the first finger moved after the second touched down" : "nothing moved");
    PlayerScene scene(/*touchDevice=*/true);
    scene.StepSeconds(0.5);
    scene.Touch(1, "began", LOOK_X, LOOK_Y);
    scene.Step(1);
    scene.Touch(2, "began", LOOK_X + 200, LOOK_Y);
    scene.Step(1);
    // The second finger does not push out the first, which keeps the role until it is lifted.
    EXPECT_EQ(scene.Controller("rightFingerId").AsNumber(), 1);
    if (firstMovedAfterSecond) {
      scene.Touch(1, "moved", LOOK_X + 10, LOOK_Y);
      scene.Step(1);
    }
    scene.Touch(1, "ended", LOOK_X + 10, LOOK_Y);
    scene.Step(1);
    // Taken after the first finger is gone, so that the turns below are the second finger's alone.
    float yaw = scene.Rotation("Player").y;
    scene.Touch(2, "moved", LOOK_X + 260, LOOK_Y);
    scene.Step(1);
    // Here the move of the first finger has cost the second its claim: its own move neither gives
    // it the role nor turns the body.
    if (firstMovedAfterSecond) {
      EXPECT_EQ(scene.Controller("rightFingerId").AsNumber(), -1);
      EXPECT_FLOAT_EQ(scene.Rotation("Player").y, yaw);
      // Lifted and put down again, it looks.
      scene.Touch(2, "ended", LOOK_X + 260, LOOK_Y);
      scene.Step(1);
      scene.Touch(2, "began", LOOK_X, LOOK_Y);
      scene.Step(1);
      scene.Touch(2, "moved", LOOK_X + 60, LOOK_Y);
      scene.Step(1);
    }
    EXPECT_EQ(scene.Controller("rightFingerId").AsNumber(), 2);
    // The last move is 60 pixels in both cases, about 5 degrees, so one degree is a safe margin.
    EXPECT_GT(scene.Rotation("Player").y, yaw + 1.0f);
  }
}

TEST(PlayerOnATouchDevice, ATouchThatEndsWhileTheControllerIsBlockedIsNotSeen) {
  PlayerScene scene(/*touchDevice=*/true);
  scene.StepSeconds(0.5);
  scene.Touch(1, "began", LOOK_X, LOOK_Y);
  scene.Step(1);
  // A blocked controller does not read touches, so the end of this one passes unnoticed during the
  // two frames below.
  scene.Ask(R"({"cmd":"call","path":"Player","component":"FPSControllerPlayer","method":"BlockPlayer"})");
  scene.Touch(1, "ended", LOOK_X, LOOK_Y);
  scene.Step(2);
  scene.Ask(R"({"cmd":"call","path":"Player","component":"FPSControllerPlayer","method":"UnBlockPlayer"})");
  scene.Step(1);
  EXPECT_EQ(scene.Controller("rightFingerId").AsNumber(), 1) << "the lifted finger is still taken for the look finger";
  // ClearFingers frees the role at once, without a frame in between. Code that blocks the
  // controller while a finger may be down needs it.
  scene.Ask(R"({"cmd":"call","path":"Player","component":"FPSControllerPlayer","method":"ClearFingers"})");
  EXPECT_EQ(scene.Controller("rightFingerId").AsNumber(), -1);
}

TEST(PlayerOnATouchDevice, TheCrouchButtonHalvesTheSpeedAndStandingUpRestoresIt) {
  PlayerScene scene(/*touchDevice=*/true);
  scene.StepSeconds(0.5);
  scene.Ask(R"({"cmd":"click","path":"Canvas/Controls/Crouch"})");
  scene.Step(1);
  EXPECT_DOUBLE_EQ(scene.Controller("_moveSpeed").AsNumber(), 1.5);
  // The same button toggles back, and its picture offers crouching again.
  scene.Ask(R"({"cmd":"click","path":"Canvas/Controls/Crouch"})");
  scene.Step(1);
  EXPECT_DOUBLE_EQ(scene.Controller("_moveSpeed").AsNumber(), 3.0);
  EXPECT_EQ(scene.Ask(R"({"cmd":"get","path":"Canvas/Controls/Crouch","component":"Image","field":"sprite"})").Find("value")->AsString(),
            "textures/ui/crouch.png");
}

}  // namespace

TEST(PlayerWithAKeyboard, TheLookCommandTurnsTheBodyAndTiltsTheCameraThenWalksTheNewWay) {
  PlayerScene scene(/*touchDevice=*/false);
  scene.StepSeconds(0.5);
  // The new angles are read back without a step, so the command must apply them at once.
  scene.Ask(R"({"cmd":"look","yaw":90,"pitch":30})");
  EXPECT_NEAR(scene.Rotation("Player").y, 90.0f, 0.01f);
  EXPECT_NEAR(scene.Controller("cameraPitch").AsNumber(), 30.0, 1e-4);
  // Without a yaw the body keeps its 90 degrees, as the walk along +X below confirms.
  scene.Ask(R"({"cmd":"look","pitch":100})");  // kept within the straight-down limit
  EXPECT_NEAR(scene.Controller("cameraPitch").AsNumber(), 90.0, 1e-4);
  Vector3 start = scene.Position();
  scene.Axis("Vertical", 1);
  scene.StepSeconds(0.5);
  scene.Axis("Vertical", 0);
  // Half a second at 3 m/s gives about 1.5 m. The camera looks straight down during the walk,
  // which must not slow it: the body sets the direction, not the pitch.
  EXPECT_GT(scene.Position().x - start.x, 1.0f) << "forward is now +X";
}
