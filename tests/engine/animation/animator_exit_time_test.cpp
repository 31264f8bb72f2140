#include <gtest/gtest.h>

#include "tests/engine/animation/animation_test_helpers.h"

// Exit times: a transition with one can start only on the evaluation where the state's
// normalised time reaches it. Steps of 1/8 s keep the times exact in binary.
namespace engine::test {
namespace {

constexpr float STEP = 0.125f;

TEST(AnimatorExitTimeTest, ExitTimeTransitionStartsOnTheEvaluationThatReachesIt) {
  AnimatorDriver d("exit_times.json");
  d.Runtime.Play("Plain");  // exit time 0.5 of 1 s, no conditions
  d.Step(STEP, 3);
  EXPECT_EQ(d.Current(), "Plain");
  d.Step(STEP);
  EXPECT_EQ(d.Current(), "Done");

  // One long step across the exit time takes it as well.
  d.Runtime.Play("Plain");
  d.Step(0.9f);
  EXPECT_EQ(d.Current(), "Done");
}

TEST(AnimatorExitTimeTest, NonLoopingStateTestsItsConditionsOnlyAtTheExitMoment) {
  AnimatorDriver d("exit_times.json");
  d.Runtime.Play("Once");
  d.Step(STEP, 4);  // reaches 0.5 with Go false
  EXPECT_EQ(d.Current(), "Once");
  d.Runtime.SetBool("Go", true);
  d.Step(STEP, 20);
  EXPECT_EQ(d.Current(), "Once");
  EXPECT_FLOAT_EQ(d.Time(), 3.0f);

  // Holding at the moment, the same transition is taken then and not before.
  d.Runtime.Play("Once");
  d.Step(STEP, 3);
  EXPECT_EQ(d.Current(), "Once");
  d.Step(STEP);
  EXPECT_EQ(d.Current(), "Done");
}

TEST(AnimatorExitTimeTest, LoopingStateMeetsAnExitTimeBelowOneEveryLoop) {
  AnimatorDriver d("exit_times.json");
  d.Runtime.Play("Cycle");
  d.Step(STEP, 6);  // 0.75: the first 0.5 went by with Go false
  d.Runtime.SetBool("Go", true);
  d.Step(STEP, 5);  // 1.375
  EXPECT_EQ(d.Current(), "Cycle");
  d.Step(STEP);  // 1.5: the next loop's exit moment
  EXPECT_EQ(d.Current(), "Done");
}

TEST(AnimatorExitTimeTest, ExitTimeReachedDuringAnIncomingTransitionIsTakenWhenItEnds) {
  AnimatorDriver d("exit_times.json");
  d.Runtime.SetTrigger("Enter");  // Done -> Plain over 0.75 s; Plain exits at 0.5
  d.Step(0.25f);
  ASSERT_TRUE(d.Runtime.IsInTransition());
  d.Step(0.25f, 3);
  EXPECT_FALSE(d.Runtime.IsInTransition());
  EXPECT_EQ(d.Current(), "Plain");
  EXPECT_FLOAT_EQ(d.Time(), 0.75f);
  d.Step(0.25f);
  EXPECT_EQ(d.Current(), "Done");
}

}  // namespace
}  // namespace engine::test
