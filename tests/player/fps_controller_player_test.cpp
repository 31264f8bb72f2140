// The controller's speeds, crouch, footsteps and teleport, on a player built in code.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "tests/player/player_test_world.h"

using player_test::PlayerWorld;

namespace {

// One row: the rule in use (walking or running), how many steps are taken, and the speed and
// deceleration expected afterwards.
struct SpeedCase {
  const char* name;
  bool running;
  int steps;  // SetDecelerationOneStep calls
  float speed;
  float deceleration;
};

// A step adds 1 to the deceleration and takes it off the rule's base speed, 3 walking or 6
// running. Walking goes 3, 2, 1 and then, as 3 - 3 = 0 is too low, 0.5. Running reaches the same
// 0.5 at its sixth step, where 6 - 6 = 0.
TEST(FPSControllerPlayerSpeeds, EachDecelerationStepSlowsByOneUntilAMinimumStopsTheSteps) {
  for (const SpeedCase& c : {
           SpeedCase{"walking, one step", false, 1, 2.0f, 1.0f},
           SpeedCase{"walking down to its minimum", false, 3, 0.5f, 3.0f},
           // At the minimum the speed no longer equals WalkSpeed - deceleration: steps change nothing.
           SpeedCase{"walking past its minimum", false, 5, 0.5f, 3.0f},
           SpeedCase{"running, two steps", true, 2, 4.0f, 2.0f},
           SpeedCase{"running to 0.51 and below", true, 6, 0.5f, 6.0f},
       }) {
    SCOPED_TRACE(c.name);
    PlayerWorld world;
    world.Start();
    if (c.running) world.fps->Run();
    for (int i = 0; i < c.steps; ++i) world.fps->SetDecelerationOneStep();
    EXPECT_FLOAT_EQ(world.fps->GetSpeed(), c.speed);
    EXPECT_FLOAT_EQ(world.fps->_deceleration, c.deceleration);
  }
}

// Resetting goes back to the base speed of the rule that the current speed fits: 2 = 3 - 1 returns
// to 3, and 5 = 6 - 1 returns to 6. With 2.9 the walking speed would be 0.1 and is raised to 0.5,
// which fits neither 3 - 2.9 nor 6 - 2.9, so speed and deceleration both stay.
TEST(FPSControllerPlayerSpeeds, ResettingRestoresTheRuleItWasUsingButNotFromAMinimum) {
  PlayerWorld world;
  world.Start();
  world.fps->SetDecelerationOneStep();
  world.fps->ResetDeceleration();
  EXPECT_FLOAT_EQ(world.fps->GetSpeed(), 3.0f);
  world.fps->Run();
  world.fps->SetDecelerationOneStep();
  world.fps->ResetDeceleration();
  EXPECT_FLOAT_EQ(world.fps->GetSpeed(), 6.0f);
  world.fps->Walk();
  world.fps->SetDeceleration(2.9f);  // walking speed raised to 0.5
  world.fps->ResetDeceleration();
  EXPECT_FLOAT_EQ(world.fps->GetSpeed(), 0.5f);
  EXPECT_FLOAT_EQ(world.fps->_deceleration, 2.9f);
}

// The foot moves with the capsule: at height 2 it sits at -1 and at height 1 at -0.5, half the
// height below the centre, so the ground test keeps starting from the capsule's bottom.
TEST(FPSControllerPlayerCrouch, HalvesTheWalkingSpeedAndTheCapsuleAndStandingUpRestoresBoth) {
  PlayerWorld world;
  world.Start();
  world.fps->Crounch();
  EXPECT_TRUE(world.fps->CrounchState());
  EXPECT_FLOAT_EQ(world.fps->GetSpeed(), 1.5f);
  EXPECT_FLOAT_EQ(world.mover->GetHeight(), 1.0f);
  EXPECT_FLOAT_EQ(world.foot->GetTransform().LocalPosition().y, -0.5f);
  // While crouched the deceleration is not taken.
  world.fps->SetDecelerationOneStep();
  EXPECT_FLOAT_EQ(world.fps->_deceleration, 0.0f);
  world.fps->Crounch();
  EXPECT_FALSE(world.fps->CrounchState());
  EXPECT_FLOAT_EQ(world.fps->GetSpeed(), 3.0f);
  EXPECT_FLOAT_EQ(world.mover->GetHeight(), 2.0f);
  EXPECT_FLOAT_EQ(world.foot->GetTransform().LocalPosition().y, -1.0f);
  // SetDefaultState has to end a crouch by itself, without a second Crounch call.
  world.fps->Crounch();
  world.fps->SetDefaultState();
  EXPECT_FALSE(world.fps->CrounchState());
}

// Half of what is left of the walking speed would be (3 - 2.6) / 2 = 0.2, and for 5 it would be (3
// - 5) / 2 = -1, a walk backwards. All three values must end at 0.25 instead.
TEST(FPSControllerPlayerCrouch, ADeepDecelerationStillCrouchesForwardsAtAQuarterMetrePerSecond) {
  for (float deceleration : {2.6f, 3.0f, 5.0f}) {
    SCOPED_TRACE(deceleration);
    PlayerWorld world;
    world.Start();
    // Written straight to the field, so that SetDeceleration does not adjust the speed before the
    // crouch.
    world.fps->_deceleration = deceleration;
    world.fps->Crounch();
    EXPECT_FLOAT_EQ(world.fps->GetSpeed(), 0.25f);
  }
}

TEST(FPSControllerPlayerCrouch, ABlockedControllerNeitherCrouchesNorStandsUp) {
  PlayerWorld world;
  world.Start();
  world.fps->BlockPlayer();
  world.fps->Crounch();
  EXPECT_FALSE(world.fps->CrounchState());
  world.fps->UnBlockPlayer();
  // The player must be crouched before LockToggle, so that the last Crounch call would stand it up
  // if the block did not hold.
  world.fps->Crounch();
  world.fps->LockToggle();
  EXPECT_TRUE(world.fps->IsBlockFpsController());
  world.fps->Crounch();
  EXPECT_TRUE(world.fps->CrounchState());
}

// A clip is drawn from the places after 0 and then changes places with the one at 0. The clip just
// played therefore cannot be drawn next, and the one it replaced can be drawn again.
TEST(FPSControllerPlayerFootsteps, ClipZeroIsNeverDrawnAndTheClipJustPlayedTakesItsPlace) {
  PlayerWorld world;
  world.Start();
  // OneShots gives the clips played since its previous call. This call drops what the start may
  // have played, so that each later one sees a single footstep.
  world.OneShots();
  ASSERT_TRUE(world.fps->_isGrounded);
  std::set<std::string> heard;
  // The first draw is checked too, against the clip that stands at place 0 from the start.
  std::string previous = world.fps->_footstepSounds[0]->GetName();
  for (int i = 0; i < 60; ++i) {
    world.fps->PlayFootStepAudio();
    std::vector<std::string> played = world.OneShots();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_NE(played[0], previous) << "the clip at place 0 was drawn";
    EXPECT_EQ(world.fps->_footstepSounds[0]->GetName(), played[0]);
    EXPECT_GE(world.source->Pitch, 0.9f);
    EXPECT_LE(world.source->Pitch, 1.1f);
    previous = played[0];
    heard.insert(played[0]);
  }
  EXPECT_EQ(heard.size(), 4u) << "every clip is heard over time";
}

TEST(FPSControllerPlayerFootsteps, ASingleClipIsPlayedAndNoClipsOrNoGroundMeanSilence) {
  PlayerWorld world;
  world.Start();
  world.OneShots();
  // With one clip left, place 0 is all there is, so the rule against drawing it must give way.
  world.fps->_footstepSounds.resize(1);
  world.fps->PlayFootStepAudio();
  EXPECT_EQ(world.OneShots(), std::vector<std::string>{"step0"});
  world.fps->_footstepSounds.clear();
  world.fps->PlayFootStepAudio();
  EXPECT_TRUE(world.OneShots().empty());
  // Two clips are put back so that the missing ground alone accounts for the silence.
  world.fps->_footstepSounds.push_back(PlayerWorld::Clip("a"));
  world.fps->_footstepSounds.push_back(PlayerWorld::Clip("b"));
  world.fps->_isGrounded = false;
  world.fps->PlayFootStepAudio();
  EXPECT_TRUE(world.OneShots().empty());
}

TEST(FPSControllerPlayerTeleport, PortingPutsThePlayerAtAWorldOrALocalPositionWithTheMoverOnAgain) {
  PlayerWorld world;
  engine::SceneObject* room = world.Engine().CreateObject("Room");
  room->GetTransform().SetPosition({10, 0, 0});
  world.Start();
  world.fps->PortingPlayer({3, 1.05f, 4}, true);
  EXPECT_EQ(world.player->GetTransform().Position(), engine::Vector3(3, 1.05f, 4));
  EXPECT_TRUE(world.mover->IsEnabled());
  // If the mover had kept its old position, it would pull the player back within these frames.
  world.Step(10);
  EXPECT_NEAR(world.player->GetTransform().Position().x, 3.0f, 0.01f) << "the mover took the new position";
  world.player->GetTransform().SetParent(&room->GetTransform());
  // The position now counts from the room, which stands at x = 10, so a local x of 1 is 11 in the
  // world.
  world.fps->PortingPlayer({1, 1.05f, 0}, false);
  EXPECT_NEAR(world.player->GetTransform().Position().x, 11.0f, 1e-4f);
}

TEST(FPSControllerPlayerRope, HalfGravityLastsUntilTheNextLanding) {
  PlayerWorld world;
  world.Start();
  world.fps->PortingPlayer({0, 4, 0}, true);
  world.fps->SetRopeEffect();
  world.Step(6);
  EXPECT_FLOAT_EQ(world.fps->_currentGravity, -9.81f * 0.5f);
  EXPECT_TRUE(world.fps->inAir);
  // From rest, the 2.95 m down to the standing height of 1.05 take about 1.1 s at half gravity, so
  // two seconds include the landing that ends the effect.
  world.StepSeconds(2.0);
  EXPECT_FALSE(world.fps->_ropeEffect);
  EXPECT_FLOAT_EQ(world.fps->_currentGravity, -9.81f);
  EXPECT_NEAR(world.player->GetTransform().Position().y, 1.05f, 0.06f);
}

TEST(FPSControllerPlayerMouse, TheMouseTurnsTheBodyAndPitchesTheCameraWithinNinetyDegrees) {
  PlayerWorld world(/*touchDevice=*/false);
  world.Start();
  EXPECT_EQ(world.fps->_typesFPSActive, FPSControllerPlayer::TypesFPS::Keyboard);
  EXPECT_TRUE(world.Input().CursorLocked());
  world.Input().FeedMouseMove({30, 0});  // Mouse X 3
  world.Step();
  // One frame of 1/60 s turns the body by 3 * 5 * 10 / 60 = 2.5 degrees.
  EXPECT_NEAR(world.player->GetTransform().EulerAngles().y, 3 * 5 * 10 / 60.0f, 1e-3f);
  // Both vertical moves overshoot by hundreds of degrees, so the pitch must stop at its limits.
  // Positive pitch looks down.
  world.Input().FeedMouseMove({0, -10000});  // far down
  world.Step();
  EXPECT_FLOAT_EQ(world.fps->cameraPitch, 90.0f);
  world.Input().FeedMouseMove({0, 20000});
  world.Step();
  EXPECT_FLOAT_EQ(world.fps->cameraPitch, -90.0f);
}

}  // namespace
