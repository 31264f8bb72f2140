/*
 * Loads the game's real controllers and plays them on a bare AnimatorRuntime, checking the state
 * names, triggers, event timing and poses that game code depends on. Shipped finds and loads a
 * file by name, and PoseOf picks one object's pose out of the runtime's current list. Tests often
 * call Evaluate(0) after setting a parameter: it takes the transition without spending time, so
 * the durations that follow count from the start of the new state. Editing an asset can therefore
 * fail a test here with no change to the code.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "engine/animation/animator_controller.h"
#include "engine/animation/animator_runtime.h"
#include "engine/math/math.h"

// The game's own controllers under assets/animators: they load, and they do what the game's
// behaviours rely on.
namespace engine::test {
namespace {

// VELKA_ASSETS replaces the whole assets root when it is set and not empty; otherwise the folder
// in the source tree is used.
std::filesystem::path AnimatorsFolder() {
  const char* assets = std::getenv("VELKA_ASSETS");
  std::filesystem::path root = assets && *assets ? assets : std::filesystem::path(VELKA_SOURCE_DIR) / "assets";
  return root / "animators";
}

std::shared_ptr<const AnimatorController> Shipped(const std::string& name) {
  AnimatorControllerLoadResult result = AnimatorController::Load((AnimatorsFolder() / name).string());
  // Throws instead of returning null, so a test that uses a broken controller fails with the
  // loader's message and does not go on to dereference nothing.
  if (!result.Ok()) throw std::runtime_error(result.Message());
  return result.Controller;
}

// Gives null when the current state has no pose for that path. The pointer refers to the runtime's
// own list, so it must not be kept across an evaluation.
const TransformPose* PoseOf(const AnimatorRuntime& runtime, const std::string& path) {
  for (const TransformPose& pose : runtime.Poses()) {
    if (pose.Path == path) return &pose;
  }
  return nullptr;
}

TEST(ShippedAnimatorsTest, EveryShippedControllerLoads) {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(AnimatorsFolder())) {
    if (entry.path().extension() != ".json") continue;
    ++count;
    AnimatorControllerLoadResult result = AnimatorController::Load(entry.path().string());
    EXPECT_TRUE(result.Ok()) << result.Message();
  }
  // Without a lower bound an empty folder would pass. The other tests here name four controllers.
  EXPECT_GE(count, 4);
}

TEST(ShippedAnimatorsTest, EnemyTriggersReachTheirStateFromEveryState) {
  const std::pair<const char*, const char*> triggers[] = {
      {"WalkTrigger", "Walk"}, {"RunTrigger", "Run"},   {"AttackTrigger", "Attack"},
      {"LookTrigger", "Look"}, {"IdleTrigger", "Idle"}, {"FailTrigger", "Fail"}};
  for (const char* file : {"velka.json", "dornak.json"}) {
    auto controller = Shipped(file);
    for (const AnimatorState& from : controller->States()) {
      for (const auto& [trigger, state] : triggers) {
        SCOPED_TRACE(testing::Message() << file << ": " << from.Name << " + " << trigger);
        // A new runtime for each pair of state and trigger keeps parameters and pending triggers
        // from leaking between cases. The pairs include a trigger whose destination is the state
        // already playing.
        AnimatorRuntime runtime(controller);
        runtime.Play(from.Name);
        runtime.SetTrigger(trigger);
        // The first evaluation starts the transition and consumes the trigger; the second gives a
        // cross-fade time to finish.
        runtime.Evaluate(0.02f);
        runtime.Evaluate(0.5f);  // past any cross-fade
        EXPECT_TRUE(runtime.CurrentStateInfo().IsName(state));
        EXPECT_FALSE(runtime.IsInTransition());
      }
    }
  }
}

TEST(ShippedAnimatorsTest, VelkaStrikesAtTheBlowAndRunsAtTheDifficultySpeed) {
  auto controller = Shipped("velka.json");
  AnimatorRuntime velka(controller);
  int blows = 0;
  velka.SetEventCallback([&](const std::string& method, const AnimationEventArg&) { blows += method == "PlayerSetDamage"; });
  velka.SetTrigger("AttackTrigger");
  velka.Evaluate(0.0f);
  // The blow has to fall after 0.55 s and by 0.65 s. The later 2 s step runs well past the end of
  // the attack and must not bring a second one.
  velka.Evaluate(0.55f);
  EXPECT_EQ(blows, 0);
  velka.Evaluate(0.1f);  // 0.65 s into a 1.2 s attack
  EXPECT_EQ(blows, 1);
  velka.Evaluate(2.0f);
  EXPECT_EQ(blows, 1);

  velka.SetFloat("WalkSpeedHard", 1.5f);
  velka.SetTrigger("RunTrigger");
  velka.Evaluate(0.0f);
  velka.Evaluate(0.5f);
  AnimatorStateInfo run = velka.CurrentStateInfo();
  ASSERT_TRUE(run.IsName("Run"));
  // The speed parameter divides the reported length, so at 1.5 Run reports two thirds of its
  // authored length.
  EXPECT_NEAR(run.Length, controller->States()[controller->FindState("Run")].Length / 1.5f, 1e-5f);
}

TEST(ShippedAnimatorsTest, WakeUpRaisesTheCameraFromLyingToStandingThenFreesIt) {
  AnimatorRuntime wakeUp(Shipped("player_wakeup.json"));
  ASSERT_TRUE(wakeUp.CurrentStateInfo().IsName("WakeUpPlayer"));
  ASSERT_TRUE(PoseOf(wakeUp, "Camera"));
  TransformPose lying = *PoseOf(wakeUp, "Camera");  // poses are replaced by each evaluation
  ASSERT_TRUE(lying.HasPosition && lying.HasRotation);
  EXPECT_LT(lying.Position.y, 1.0f);
  EXPECT_GT(math::Angle(kQuaternionIdentity, lying.Rotation), 60.0f);  // looking at the ceiling

  wakeUp.Evaluate(1.5f);
  const TransformPose* rising = PoseOf(wakeUp, "Camera");
  ASSERT_TRUE(rising);
  EXPECT_GT(rising->Position.y, lying.Position.y);

  wakeUp.Evaluate(1.5f);  // 3 s: the last key, and the exit to Idle
  EXPECT_TRUE(wakeUp.CurrentStateInfo().IsName("Idle"));
  // The exit to Idle has already happened, so the end of the clip is looked at by playing the
  // state again from normalised time 1. Play refreshes the poses by itself, with no evaluation
  // needed.
  wakeUp.Play("WakeUpPlayer", 1.0f);
  const TransformPose* standing = PoseOf(wakeUp, "Camera");
  ASSERT_TRUE(standing);
  EXPECT_TRUE(math::Equal(standing->Position, Vector3{0.0f, 1.6f, 0.0f}));
  EXPECT_TRUE(math::Equal(standing->Rotation, kQuaternionIdentity));

  // Idle has no clip, so the player's own look controls the camera afterwards.
  wakeUp.Play("Idle");
  EXPECT_TRUE(wakeUp.Poses().empty());
}

TEST(ShippedAnimatorsTest, DoorSwingsOpenAndShutOnItsHinge) {
  AnimatorRuntime door(Shipped("door.json"));
  // Measures the hinge's angle from its unrotated pose. A missing pose gives -1, which lies
  // outside the tolerance of both expected angles, so it can't pass for a closed door.
  auto hingeYaw = [&] {
    const TransformPose* pose = PoseOf(door, "Hinge");
    return pose ? math::Angle(kQuaternionIdentity, pose->Rotation) : -1.0f;
  };
  EXPECT_NEAR(hingeYaw(), 0.0f, 1e-3f);
  door.SetBool("IsOpen", true);
  door.Evaluate(0.0f);
  EXPECT_TRUE(door.CurrentStateInfo().IsName("Open"));
  door.Evaluate(1.0f);
  EXPECT_NEAR(hingeYaw(), 95.0f, 1e-2f);
  door.SetBool("IsOpen", false);
  // Starts the closing at once, and the full second after it brings the hinge back from 95 degrees
  // to 0.
  door.Evaluate(0.0f);
  door.Evaluate(1.0f);
  EXPECT_TRUE(door.CurrentStateInfo().IsName("Close"));
  EXPECT_NEAR(hingeYaw(), 0.0f, 1e-2f);
}

}  // namespace
}  // namespace engine::test
