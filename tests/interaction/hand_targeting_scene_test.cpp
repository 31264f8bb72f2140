// The targeting ray on the real player rig: what shows the hand button, and what the hand button
// and its key then do.
#include <gtest/gtest.h>

#include "interaction/player_visible.h"
#include "tests/fixtures/interaction/gated_box.h"
#include "tests/fixtures/interaction/hand_scene_world.h"

using hand_test::HAND_BUTTON;
using hand_test::HandSceneWorld;
using hand_test::MAIN_CAMERA;

namespace {

class HandTargetingTest : public ::testing::Test {
 protected:
  void Start(hand_test::SceneOptions options = {}) {
    world = std::make_unique<HandSceneWorld>(options);
    world->WaitForDayOne();
    ray = world->Find<PlayerVisible>(MAIN_CAMERA);
    ASSERT_NE(ray, nullptr);
  }
  GatedBox* Probe(const std::string& name) { return world->Find<GatedBox>("Lanes/" + name); }
  SubjectInteraction* Target() const { return ray->_action.Get(); }

  std::unique_ptr<HandSceneWorld> world;
  PlayerVisible* ray = nullptr;
};

}  // namespace

TEST_F(HandTargetingTest, TheHandButtonShowsOnlyForATargetStrictlyNearerThanTheReach) {
  Start();
  struct Case {
    float lane;
    const char* probe;
    bool shown;
  };
  // Front faces at 1.59 m and at exactly 1.6 m; the lanes alternate so each case changes the state.
  for (const Case& c : {Case{0, "Probe159", true}, Case{3, "Probe160", false}, Case{0, "Probe159", true}}) {
    world->PlacePlayer(c.lane, 0);
    EXPECT_EQ(world->ActiveSelf(HAND_BUTTON), c.shown) << c.probe;
    EXPECT_EQ(Target(), c.shown ? static_cast<SubjectInteraction*>(Probe(c.probe)) : nullptr) << c.probe;
  }
}

TEST_F(HandTargetingTest, ANearerColliderWithoutSubjectInteractionHidesTheHandButton) {
  Start();
  world->PlacePlayer(0, 0);
  ASSERT_TRUE(world->ActiveSelf(HAND_BUTTON));
  // ProbeBehindWall is in reach (1.2 m) but the plain wall in front of it is hit first.
  world->PlacePlayer(9, 0);
  EXPECT_FALSE(world->ActiveSelf(HAND_BUTTON));
  EXPECT_EQ(Target(), nullptr);
}

TEST_F(HandTargetingTest, ABlockedTargetHidesTheButtonAndTheHandKeyDoesNothing) {
  Start({.keyboard = true});
  GatedBox* probe = Probe("ProbeBlocked");
  world->PlacePlayer(6, 0);
  ASSERT_TRUE(world->ActiveSelf(HAND_BUTTON));
  probe->IsBlockedAction = true;
  world->Step();
  EXPECT_FALSE(world->ActiveSelf(HAND_BUTTON));
  EXPECT_EQ(Target(), nullptr);
  world->PressKey("E");
  world->Ask(R"({"cmd":"call","path":"Canvas/Controls/HandControl/HandButton","component":"HandButton","method":"TakeIt"})");
  EXPECT_EQ(probe->TipCount, 0);
  EXPECT_EQ(probe->UseCount, 0);

  // Unblocked again, the same key reaches it: without its item it tells which one it needs.
  probe->IsBlockedAction = false;
  world->Step();
  ASSERT_TRUE(world->ActiveSelf(HAND_BUTTON));
  world->PressKey("E");
  EXPECT_EQ(probe->TipCount, 1);
  EXPECT_TRUE(world->TipShown());
  EXPECT_EQ(world->TipText(), " I need Back");
}

TEST_F(HandTargetingTest, AfterStopRayCastTheButtonKeepsItsLastState) {
  Start();
  world->PlacePlayer(0, 0);
  ASSERT_TRUE(world->ActiveSelf(HAND_BUTTON));
  ray->StopRayCast();
  world->PlacePlayer(3, 0);
  world->StepSeconds(0.5);
  EXPECT_TRUE(world->ActiveSelf(HAND_BUTTON));
  EXPECT_EQ(Target(), Probe("Probe159"));
  ray->StartRayCast();
  world->Step();
  EXPECT_FALSE(world->ActiveSelf(HAND_BUTTON));

  ray->StopRayCast();
  world->PlacePlayer(0, 0);
  world->StepSeconds(0.5);
  EXPECT_FALSE(world->ActiveSelf(HAND_BUTTON));
  EXPECT_EQ(Target(), nullptr);
}

TEST_F(HandTargetingTest, AGatedObjectWithoutAUsableItemShowsItsTipInsteadOfFailing) {
  Start();
  // ProbeWrongItem names the wall, which carries no PickItem; Probe159 names no item at all.
  for (float lane : {12.0f, 0.0f}) {
    world->PlacePlayer(lane, 0);
    ASSERT_TRUE(world->ActiveSelf(HAND_BUTTON)) << lane;
    world->Ask(R"({"cmd":"click","path":"Canvas/Controls/HandControl/HandButton"})");
    GatedBox* probe = lane == 12.0f ? Probe("ProbeWrongItem") : Probe("Probe159");
    EXPECT_EQ(probe->TipCount, 1) << lane;
    EXPECT_EQ(probe->UseCount, 0) << lane;
    EXPECT_FALSE(probe->IsBlockedAction) << lane;
    EXPECT_EQ(world->TipText(), " I need Back");
  }
}
