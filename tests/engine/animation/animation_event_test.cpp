/*
 * Checks when animation events reach the callback and how often. Each test plays a fixture
 * controller through AnimatorDriver, which counts its Evaluate calls and records every event with
 * the number of the call that delivered it. That number shows on which step an event fired, so the
 * step sizes are chosen around the event times in the fixtures. The last test replaces the
 * recording callback to see what a handler may do to its own animator.
 */
#include <gtest/gtest.h>

#include "tests/engine/animation/animation_test_helpers.h"

namespace engine::test {
namespace {

std::vector<std::string> Methods(const std::vector<RecordedEvent>& events) {
  std::vector<std::string> out;
  // Joins method and string argument, as in "Step:left"; an event without a string argument gives
  // the method alone.
  for (const RecordedEvent& e : events) out.push_back(e.Method + (e.Arg.StringValue.empty() ? "" : ":" + e.Arg.StringValue));
  return out;
}

TEST(AnimationEventTest, EventCallsItsMethodWithItsArgumentOnTheEvaluationThatCrossesItsTime) {
  AnimatorDriver d("enemy.json");
  d.Runtime.Play("Attack");  // 1.2 s, PlayerSetDamage at 0.5 = 0.6 s
  // Two steps reach 0.5 s, short of the event at 0.6 s. The third reaches 0.75 s and crosses it,
  // hence Evaluation 3.
  d.Step(0.25f, 2);
  EXPECT_TRUE(d.Events.empty());
  d.Step(0.25f);
  ASSERT_EQ(d.Events.size(), 1u);
  EXPECT_EQ(d.Events[0].Method, "PlayerSetDamage");
  EXPECT_EQ(d.Events[0].Arg, AnimationEventArg::Int(1));
  EXPECT_EQ(d.Events[0].Evaluation, 3);
  d.Step(0.25f, 2);  // to 1.25 s, past the end: once only
  EXPECT_EQ(d.Events.size(), 1u);
}

TEST(AnimationEventTest, LoopingStateFiresItsEventsOncePerLoopInTimeOrder) {
  AnimatorDriver d("enemy.json");
  d.Runtime.Play("Walk");  // 1 s loop, Step left at 0.25 and right at 0.75
  d.Step(0.1f, 30);
  EXPECT_EQ(Methods(d.Events), (std::vector<std::string>{"Step:left", "Step:right", "Step:left", "Step:right",
                                                         "Step:left", "Step:right"}));

  // A single evaluation spanning two loops delivers every crossing, in order.
  d.Events.clear();
  d.Runtime.Play("Walk");
  d.Step(2.0f);
  EXPECT_EQ(Methods(d.Events), (std::vector<std::string>{"Step:left", "Step:right", "Step:left", "Step:right"}));
}

TEST(AnimationEventTest, EventAtTheStartOfAStateFiresOnceOnItsFirstEvaluation) {
  AnimatorDriver d("door.json");
  d.Runtime.SetBool("Open", true);
  d.Step(0.1f);  // enters Opening
  EXPECT_TRUE(d.Events.empty());
  d.Step(0.1f, 30);
  ASSERT_EQ(d.Events.size(), 1u);
  EXPECT_EQ(d.Events[0].Method, "PlayCreak");
  EXPECT_EQ(d.Events[0].Arg.Kind, AnimationEventArgKind::None);
  EXPECT_EQ(d.Events[0].Evaluation, 2);
}

TEST(AnimationEventTest, FadingOutStateFiresNoEvents) {
  AnimatorDriver d("enemy.json");
  d.Runtime.Play("Walk");
  d.Step(0.2f);
  d.Runtime.SetTrigger("LookTrigger");  // Walk fades out over 0.5 s, crossing 0.25 and 0.75
  // A zero-length step lets the trigger start the transition without moving Walk's time.
  d.Step(0.0f);
  ASSERT_TRUE(d.Runtime.IsInTransition());
  d.Step(0.1f, 5);
  EXPECT_TRUE(d.Events.empty());
}

TEST(AnimationEventTest, HandlerMayResetTheAnimatorAndReplaceItsOwnCallback) {
  AnimatorDriver d("enemy.json");
  int calls = 0;
  d.Runtime.SetEventCallback([&](const std::string&, const AnimationEventArg&) {
    ++calls;
    d.Runtime.Reset();
    d.Runtime.SetEventCallback(nullptr);
    d.Runtime.SetTrigger("LookTrigger");
  });
  d.Runtime.Play("Walk");
  d.Step(1.0f);  // crosses both steps: both were collected before the handler ran
  // The first call clears the callback, yet the second event still arrives, so the collected
  // events do not depend on the callback that is set by then.
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(d.Current(), "Idle");
  d.Step(0.1f);
  EXPECT_TRUE(d.Runtime.NextStateInfo().IsName("Look"));
  EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace engine::test
