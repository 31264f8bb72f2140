/*
 * Checks how coroutine routines started on a behaviour are resumed, nested, stopped and ended with
 * their object. Waiter offers small routines that leave traces in its public fields, and each test
 * starts one, steps a TestWorld and reads those fields. A routine runs inside StartRoutine up to
 * its first wait, and later progress comes from world.Step(). In the frame fields, 0 stands for
 * "not resumed yet".
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "tests/engine/core/recorder.h"
#include "tests/support/test_world.h"

using engine::Routine;
using engine::Time;

namespace {

class Waiter : public engine::Behaviour {
 public:
  Routine WaitThenMark(double seconds) {
    startedFrame = Time::FrameCount();
    co_await engine::WaitSeconds(seconds);
    resumedFrame = Time::FrameCount();
  }
  Routine CountFrames() {
    for (;;) {
      // Counts before waiting, so the count is 1 as soon as the routine starts and grows by one
      // per step. The loop has no exit: the routine ends when its object is destroyed.
      ++frames;
      co_await engine::WaitNextFrame();
    }
  }
  Routine UntilFlag() {
    // The condition reads the flag through this, so the Waiter must outlive the wait.
    co_await engine::WaitUntil([this] { return flag; });
    resumedFrame = Time::FrameCount();
  }
  Routine Inner() {
    log.push_back("inner-begin");
    co_await engine::WaitNextFrame();
    log.push_back("inner-end");
  }
  Routine Outer() {
    log.push_back("outer-begin");
    co_await Inner();
    log.push_back("outer-end");
  }
  Routine Immediate() {
    log.push_back("immediate");
    co_return;
  }
  Routine OuterOfImmediate() {
    // Immediate finishes without waiting, so this await goes on without needing a frame.
    co_await Immediate();
    log.push_back("after-immediate");
  }
  Routine PhysicsWait() {
    co_await engine::WaitPhysicsStep();
    physicsResumed = true;
  }

  uint64_t startedFrame = 0;
  uint64_t resumedFrame = 0;
  int frames = 0;
  bool flag = false;
  bool physicsResumed = false;
  std::vector<std::string> log;
};

}  // namespace

TEST(Routines, ThreeSecondWaitAtSixtyFramesPerSecondResumesOneHundredEightyFramesLater) {
  testing_support::TestWorld world;
  auto* w = world.Engine().CreateObject("w")->AddComponent<Waiter>();
  world.Step(5);
  w->StartRoutine(w->WaitThenMark(3.0));
  world.Step(200);
  // The default step is 1/60 s, so 3 s is 180 frames. The comparison is exact: a rounding error of
  // one frame in the wait would fail it.
  EXPECT_EQ(w->resumedFrame, w->startedFrame + 180);
}

TEST(Routines, RunImmediatelyUntilTheirFirstWait) {
  testing_support::TestWorld world;
  auto* w = world.Engine().CreateObject("w")->AddComponent<Waiter>();
  w->StartRoutine(w->CountFrames());
  EXPECT_EQ(w->frames, 1);
  world.Step();
  EXPECT_EQ(w->frames, 2);
}

TEST(Routines, KeepRunningWhileTheObjectIsInactiveAndEndWhenItIsDestroyed) {
  testing_support::TestWorld world;
  engine::SceneObject* o = world.Engine().CreateObject("w");
  auto* w = o->AddComponent<Waiter>();
  w->StartRoutine(w->CountFrames());
  o->SetActive(false);
  world.Step(3);
  // One count at the start plus one for each of the three steps, although the object is inactive.
  EXPECT_EQ(w->frames, 4);
  EXPECT_EQ(world.Engine().Routines().Count(), 1u);
  // The routine count is read after a further step, which gives the destruction a frame to take
  // effect.
  world.Engine().Destroy(o);
  world.Step();
  EXPECT_EQ(world.Engine().Routines().Count(), 0u);
}

TEST(Routines, TimeScaleZeroFreezesScaledWaitsAndPhysicsButNotTheFrameUpdate) {
  core_test::Journal j;
  testing_support::TestWorld world;
  auto* o = world.Engine().CreateObject("w");
  auto* w = o->AddComponent<Waiter>();
  o->AddComponent<core_test::Recorder>(&j, "r");
  world.Step();
  w->StartRoutine(w->WaitThenMark(0.5));
  Time::SetTimeScale(0.0f);
  int physicsBefore = j.Count("r:physics");
  int framesBefore = j.Count("r:frame");
  // The 0.5 s wait would need 30 frames at normal scale, so 120 frames without a resume show that
  // it follows scaled time.
  world.Step(120);
  EXPECT_EQ(w->resumedFrame, 0u);
  EXPECT_EQ(j.Count("r:physics"), physicsBefore);
  EXPECT_EQ(j.Count("r:frame"), framesBefore + 120);
  EXPECT_EQ(Time::DeltaTime(), 0.0f);
  Time::SetTimeScale(1.0f);
  // Forty frames are more than the 30 that the wait needs once time runs again.
  world.Step(40);
  EXPECT_NE(w->resumedFrame, 0u);
}

TEST(Routines, ConditionWaitsAreFirstTestedAtTheNextResumePoint) {
  testing_support::TestWorld world;
  auto* w = world.Engine().CreateObject("w")->AddComponent<Waiter>();
  world.Step();
  w->flag = true;  // already true at the yield
  w->StartRoutine(w->UntilFlag());
  // Starting the routine does not test the condition, even though it already holds; the step below
  // does.
  EXPECT_EQ(w->resumedFrame, 0u);
  world.Step();
  EXPECT_EQ(w->resumedFrame, Time::FrameCount());
}

TEST(Routines, AwaitingARoutineRunsItToTheEndFirst) {
  testing_support::TestWorld world;
  auto* w = world.Engine().CreateObject("w")->AddComponent<Waiter>();
  w->StartRoutine(w->Outer());
  EXPECT_EQ(w->log, (std::vector<std::string>{"outer-begin", "inner-begin"}));
  world.Step();
  // One step resumes Inner, and its end lets Outer finish in the same step.
  EXPECT_EQ(w->log, (std::vector<std::string>{"outer-begin", "inner-begin", "inner-end", "outer-end"}));
  w->log.clear();
  w->StartRoutine(w->OuterOfImmediate());
  EXPECT_EQ(w->log, (std::vector<std::string>{"immediate", "after-immediate"}));
}

TEST(Routines, StoppingThroughTheHandleEndsTheRoutineAndTheOneItAwaits) {
  testing_support::TestWorld world;
  auto* w = world.Engine().CreateObject("w")->AddComponent<Waiter>();
  engine::RoutineHandle h = w->StartRoutine(w->Outer());
  // The awaited Inner is counted as a routine of its own beside Outer.
  EXPECT_EQ(world.Engine().Routines().Count(), 2u);
  w->StopRoutine(h);
  EXPECT_EQ(world.Engine().Routines().Count(), 0u);
  // Had either routine survived the stop, these steps would have added "inner-end" or "outer-end"
  // to the log.
  world.Step(2);
  EXPECT_EQ(w->log, (std::vector<std::string>{"outer-begin", "inner-begin"}));
}

TEST(Routines, PhysicsStepWaitResumesOnlyInAFrameWithAStep) {
  testing_support::TestWorld world(0.01);  // a step every other frame
  auto* w = world.Engine().CreateObject("w")->AddComponent<Waiter>();
  world.Step();  // game time 0.01: no step yet
  w->StartRoutine(w->PhysicsWait());
  world.Step();  // 0.02: the first step
  EXPECT_TRUE(w->physicsResumed);
}
