/*
 * Drives an AnimatorRuntime by hand, without a scene or an engine, and checks how parameters,
 * triggers and time decide the playing state. An AnimatorDriver wraps the runtime of one fixture
 * controller: a test sets parameters on Runtime, calls Step with a duration and an optional repeat
 * count, then reads Current() and Time(). Parameter changes show up in the state only at the next
 * evaluation, while Play and Reset act at once. Many expected numbers come from enemy.json, where
 * Idle lasts 2 s, Look 3 s, Walk 1 s and Hits starts at 3.
 */
#include "engine/animation/animator_runtime.h"

#include <gtest/gtest.h>

#include "tests/engine/animation/animation_test_helpers.h"

namespace engine::test {
namespace {

TEST(AnimatorRuntimeTest, TriggerStaysSetUntilATransitionConsumesIt) {
  AnimatorDriver d("enemy.json");
  d.Runtime.SetInt("Hits", 0);  // the attack transition also needs Hits > 0
  d.Runtime.SetTrigger("AttackTrigger");
  // Thirty evaluations pass with one of the two conditions unmet. A trigger does not expire with
  // time, so it is still set after 3 s.
  d.Step(0.1f, 30);
  EXPECT_EQ(d.Current(), "Idle");
  EXPECT_TRUE(d.Runtime.GetTrigger("AttackTrigger"));

  d.Runtime.SetInt("Hits", 2);
  d.Step(0.1f);
  EXPECT_EQ(d.Current(), "Attack");
  // The evaluation that takes a transition without a fade leaves the new state at its start. The
  // 0.1 s of that step is not added to Attack.
  EXPECT_FLOAT_EQ(d.Time(), 0.0f);
  EXPECT_FALSE(d.Runtime.GetTrigger("AttackTrigger"));
}

TEST(AnimatorRuntimeTest, ResetTriggerClearsAPendingTrigger) {
  AnimatorDriver d("enemy.json");
  d.Runtime.SetInt("Hits", 0);
  d.Runtime.SetTrigger("AttackTrigger");
  d.Step(0.1f);
  // Both the reset and the new Hits value come before the next evaluation, so no evaluation sees
  // the two attack conditions hold together.
  d.Runtime.ResetTrigger("AttackTrigger");
  d.Runtime.SetInt("Hits", 2);
  d.Step(0.1f, 5);
  EXPECT_EQ(d.Current(), "Idle");
  EXPECT_FALSE(d.Runtime.GetTrigger("AttackTrigger"));
}

// Hits keeps its default of 3, so the attack needs only its trigger. Both triggers are ready on
// the first evaluation: the attack wins by its place in the file, and LookTrigger is left for the
// second one.
TEST(AnimatorRuntimeTest, ATransitionConsumesOnlyItsOwnTriggersAndOnlyOneStartsPerEvaluation) {
  AnimatorDriver d("enemy.json");
  d.Runtime.SetTrigger("AttackTrigger");
  d.Runtime.SetTrigger("LookTrigger");
  d.Step(0.1f);
  EXPECT_EQ(d.Current(), "Attack");  // earlier in the file
  EXPECT_TRUE(d.Runtime.GetTrigger("LookTrigger"));

  d.Step(0.1f);
  EXPECT_TRUE(d.Runtime.IsInTransition());
  EXPECT_TRUE(d.Runtime.NextStateInfo().IsName("Look"));
  // A fading transition consumes its trigger when it starts, not when the fade ends.
  EXPECT_FALSE(d.Runtime.GetTrigger("LookTrigger"));
}

TEST(AnimatorRuntimeTest, AnyStateTransitionsAreCheckedBeforeTheStatesOwn) {
  AnimatorDriver d("enemy.json");
  d.Runtime.SetBool("Calm", false);  // Idle's own transition to Look holds as well
  d.Runtime.SetTrigger("AttackTrigger");
  d.Step(0.1f);
  EXPECT_EQ(d.Current(), "Attack");
}

// When the start is Attack itself, landing on the right name proves little. The time of 0 is what
// shows a restart, because 0.3 s had already been played.
TEST(AnimatorRuntimeTest, AnyStateTransitionLeadsFromEveryStateAndRestartsItsOwnDestination) {
  for (const char* start : {"Idle", "Walk", "Look", "Attack"}) {
    SCOPED_TRACE(start);
    AnimatorDriver d("enemy.json");
    d.Runtime.SetBool("Calm", false);  // keeps Look from leaving on its own
    d.Runtime.Play(start);
    d.Step(0.3f);
    d.Runtime.SetTrigger("AttackTrigger");
    d.Step(0.1f);
    EXPECT_EQ(d.Current(), "Attack");
    EXPECT_FLOAT_EQ(d.Time(), 0.0f);
  }
}

// Walk is both the current state and the destination, and this transition has CanTransitionToSelf
// off. Walk therefore plays on undisturbed, five steps of 0.1 s making 0.5 of its 1 s, and the
// unused trigger stays set.
TEST(AnimatorRuntimeTest, AnyStateTransitionThatMayNotRestartItsStateKeepsTheTriggerPending) {
  AnimatorDriver d("enemy.json");
  d.Runtime.Play("Walk");
  d.Runtime.SetTrigger("WalkTrigger");
  d.Step(0.1f, 5);
  EXPECT_EQ(d.Current(), "Walk");
  EXPECT_NEAR(d.Time(), 0.5f, 1e-5f);
  EXPECT_TRUE(d.Runtime.GetTrigger("WalkTrigger"));
}

TEST(AnimatorRuntimeTest, TransitionWithDurationReportsSourceAsCurrentAndDestinationAsNext) {
  AnimatorDriver d("enemy.json");
  d.Step(0.5f);  // Idle at 0.25
  d.Runtime.SetTrigger("LookTrigger");  // 0.5 s cross-fade
  d.Step(0.25f);
  ASSERT_TRUE(d.Runtime.IsInTransition());
  EXPECT_TRUE(d.Runtime.CurrentStateInfo().IsName("Idle"));
  // The source keeps playing during the fade: 0.25 plus 0.25 s of a 2 s loop gives 0.375. The
  // destination stands at 0 on the evaluation that starts the fade.
  EXPECT_FLOAT_EQ(d.Runtime.CurrentStateInfo().NormalizedTime, 0.375f);
  EXPECT_TRUE(d.Runtime.NextStateInfo().IsName("Look"));
  EXPECT_FLOAT_EQ(d.Runtime.NextStateInfo().NormalizedTime, 0.0f);

  // A trigger set during the fade waits for its end.
  d.Runtime.SetTrigger("AttackTrigger");
  // Look lasts 3 s, so this first 0.25 s of the fade puts it at 0.25 / 3. Half of the 0.5 s fade
  // is now over.
  d.Step(0.25f);
  EXPECT_TRUE(d.Runtime.IsInTransition());
  EXPECT_FLOAT_EQ(d.Runtime.NextStateInfo().NormalizedTime, 0.25f / 3.0f);

  // This step completes the fade, and Look becomes the current state. The same evaluation does not
  // start another transition, which is why AttackTrigger is still pending and needs one more step.
  d.Step(0.25f);
  EXPECT_FALSE(d.Runtime.IsInTransition());
  EXPECT_EQ(d.Current(), "Look");
  EXPECT_TRUE(d.Runtime.NextStateInfo().Name.empty());
  EXPECT_TRUE(d.Runtime.GetTrigger("AttackTrigger"));

  d.Step(0.25f);
  EXPECT_EQ(d.Current(), "Attack");
}

TEST(AnimatorRuntimeTest, NormalisedTimeCountsLoopsAndRunsPastOneInANonLoopingState) {
  AnimatorDriver d("enemy.json");
  d.Step(0.5f, 9);  // Idle loops every 2 s
  EXPECT_EQ(d.Current(), "Idle");
  // Nine steps of 0.5 s are 4.5 s, or 2.25 loops of 2 s. The whole part counts finished loops and
  // the fraction is the place in the present one.
  EXPECT_FLOAT_EQ(d.Time(), 2.25f);

  d.Runtime.SetBool("Calm", false);  // Idle -> Look, and Look's exit then fails
  d.Step(0.5f);
  ASSERT_EQ(d.Current(), "Look");
  // Look was entered at 0 by the step before, so 15 steps of 0.5 s give 7.5 s, which is 2.5
  // lengths of 3 s. The value is not clamped at 1.
  d.Step(0.5f, 15);  // Look lasts 3 s
  EXPECT_EQ(d.Current(), "Look");
  EXPECT_FLOAT_EQ(d.Time(), 2.5f);
}

TEST(AnimatorRuntimeTest, SpeedParameterScalesPlaybackAndTheReportedLength) {
  struct Case {
    float multiplier;
    float normalizedAfterQuarterSecond;
    float length;
  };
  // A multiplier of zero or below holds the state; its length is then the authored one.
  for (Case c : {Case{1.0f, 0.25f, 1.0f}, Case{2.0f, 0.5f, 0.5f}, Case{0.0f, 0.0f, 1.0f}, Case{-1.0f, 0.0f, 1.0f}}) {
    SCOPED_TRACE(c.multiplier);
    AnimatorDriver d("enemy.json");
    d.Runtime.Play("Walk");
    d.Runtime.SetFloat("WalkSpeed", c.multiplier);
    d.Step(0.25f);
    // Walk is authored at 1 s. A multiplier of 2 covers half of it in 0.25 s and halves the
    // reported length to 0.5 s.
    EXPECT_FLOAT_EQ(d.Time(), c.normalizedAfterQuarterSecond);
    EXPECT_FLOAT_EQ(d.Runtime.CurrentStateInfo().Length, c.length);
  }
}

// Six bad calls give five lines, as the repeated "Nope" is reported once. Reading an unknown float
// also warns, and returns 0.
TEST(AnimatorRuntimeTest, UnknownOrMistypedParameterWarnsOnceAndChangesNothing) {
  LogCapture log;
  AnimatorDriver d("enemy.json");
  d.Runtime.SetTrigger("Nope");
  d.Runtime.SetTrigger("Nope");
  d.Runtime.SetFloat("Hits", 7.0f);  // an int parameter
  d.Runtime.SetBool("AttackTrigger", true);  // a trigger
  d.Runtime.SetInt("Missing", 1);
  EXPECT_EQ(d.Runtime.GetFloat("Absent"), 0.0f);
  d.Step(0.1f);

  std::vector<std::string> lines = log.Lines();
  ASSERT_EQ(lines.size(), 5u);
  for (const std::string& line : lines) {
    EXPECT_EQ(line.rfind("WARN ", 0), 0u) << line;
    EXPECT_NE(line.find("enemy.json"), std::string::npos) << line;
  }
  EXPECT_NE(lines[0].find("\"Nope\""), std::string::npos);
  EXPECT_NE(lines[1].find("int parameter, not a float"), std::string::npos);
  EXPECT_EQ(d.Runtime.GetInt("Hits"), 3);
  EXPECT_FALSE(d.Runtime.GetTrigger("AttackTrigger"));
  EXPECT_EQ(d.Current(), "Idle");
}

TEST(AnimatorRuntimeTest, ResetRestoresDefaultParametersAndTheDefaultState) {
  AnimatorDriver d("enemy.json");
  d.Runtime.SetBool("Calm", false);
  d.Runtime.SetInt("Hits", 9);
  d.Runtime.SetFloat("WalkSpeed", 4.0f);
  d.Runtime.SetTrigger("WalkTrigger");
  d.Step(0.1f);
  d.Runtime.SetTrigger("LookTrigger");
  d.Step(0.1f);
  ASSERT_TRUE(d.Runtime.IsInTransition());
  d.Runtime.SetTrigger("AttackTrigger");  // pending behind the fade

  d.Runtime.Reset();
  EXPECT_FALSE(d.Runtime.IsInTransition());
  EXPECT_EQ(d.Current(), "Idle");
  EXPECT_EQ(d.Time(), 0.0f);
  EXPECT_TRUE(d.Runtime.GetBool("Calm"));
  EXPECT_EQ(d.Runtime.GetInt("Hits"), 3);
  EXPECT_EQ(d.Runtime.GetFloat("WalkSpeed"), 1.0f);
  EXPECT_FALSE(d.Runtime.GetTrigger("AttackTrigger"));
  // One more evaluation proves that nothing was left behind: a surviving trigger or a Calm still
  // false would move the runtime out of Idle.
  d.Step(0.1f);
  EXPECT_EQ(d.Current(), "Idle");
}

TEST(AnimatorRuntimeTest, StateInfoMatchesShortAndFullNamesOnly) {
  AnimatorDriver d("enemy.json");
  AnimatorStateInfo info = d.Runtime.CurrentStateInfo();
  EXPECT_TRUE(info.IsName("Idle"));
  EXPECT_TRUE(info.IsName("Base Layer.Idle"));
  for (const char* other : {"idle", "Walk", "Base Layer.Walk", "Layer.Idle", "Base Layer", ""}) {
    EXPECT_FALSE(info.IsName(other)) << other;
  }
  // Outside a transition the next state's info has an empty name, and even an empty query must not
  // match it.
  EXPECT_FALSE(d.Runtime.NextStateInfo().IsName(""));
}

TEST(AnimatorRuntimeTest, PlaySwitchesAtOnceAndAnUnknownStateWarns) {
  LogCapture log;
  AnimatorDriver d("enemy.json");
  d.Runtime.Play("Base Layer.Look", 0.5f);
  EXPECT_EQ(d.Current(), "Look");
  EXPECT_FLOAT_EQ(d.Time(), 0.5f);
  d.Runtime.Play("Nowhere");
  EXPECT_EQ(d.Current(), "Look");
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find("\"Nowhere\""), std::string::npos);
}

TEST(AnimatorRuntimeTest, DampedFloatMovesTowardsItsTargetOverTheDampTime) {
  AnimatorDriver d("enemy.json");
  const float frame = 1.0f / 60.0f;
  d.Runtime.SetFloat("WalkSpeed", 3.0f, 0.2f, frame);
  float first = d.Runtime.GetFloat("WalkSpeed");
  EXPECT_GT(first, 1.0f);
  EXPECT_LT(first, 2.0f);
  // No Step is needed, because each damped SetFloat call moves the value by the frame time passed
  // to it. The first call covers less than half of the way from 1 to 3; 120 more calls make 2 s,
  // ten times the damp time, and bring it within 0.01.
  for (int i = 0; i < 120; ++i) d.Runtime.SetFloat("WalkSpeed", 3.0f, 0.2f, frame);
  EXPECT_NEAR(d.Runtime.GetFloat("WalkSpeed"), 3.0f, 1e-2f);
}

}  // namespace
}  // namespace engine::test
