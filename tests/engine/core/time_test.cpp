/*
 * Checks the per-frame clock values: the clamp on long frames, the time scale and the unscaled
 * counterparts.
 */
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "tests/support/test_world.h"

using engine::Time;

TEST(Time, FrameDeltaIsScaledAndClampedToAThirdOfASecond) {
  testing_support::TestWorld world(1.0);  // a one-second hitch
  world.Step();
  // A 1 s frame is cut to 1/3 s of game time, while the unscaled values keep the full second.
  EXPECT_FLOAT_EQ(Time::DeltaTime(), 1.0f / 3.0f);
  EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 1.0f);
  EXPECT_NEAR(Time::GameTime(), 1.0 / 3.0, 1e-6);
  EXPECT_DOUBLE_EQ(Time::UnscaledTime(), 1.0);
}

TEST(Time, NegativeTimeScaleIsIgnoredAndScaleIsKeptAcrossSceneReplacement) {
  testing_support::TestWorld world;
  Time::SetTimeScale(0.5f);
  // The refused value leaves the earlier 0.5 in place.
  Time::SetTimeScale(-1.0f);
  EXPECT_FLOAT_EQ(Time::TimeScale(), 0.5f);
  world.Engine().ReplaceActiveScene("Other", 2);
  world.Step();
  EXPECT_FLOAT_EQ(Time::TimeScale(), 0.5f);
  EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.5f / 60.0f);
}
