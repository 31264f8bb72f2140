/*
 * Checks the vector, angle, rounding and damping helpers with fixed inputs and known results.
 * Tests with many inputs keep them in a table of rows, and most loops stream the inputs into the
 * failure message so that a bad row can be told apart. Exact comparison is used where a helper
 * must hand back a precise value, such as a zero fallback or the target itself; a tolerance is
 * used where float rounding is expected. The tests share no state, so they can run alone or in
 * another order.
 */
#include "engine/math/math.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace engine::math {
namespace {

// NaN compares unequal to everything, itself included, so two identical NaN vectors must still
// come out as not equal.
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float INF = std::numeric_limits<float>::infinity();

TEST(VectorEquality, HoldsBelowTheToleranceAndNeverForNaN) {
  struct Case {
    Vector3 a, b;
    bool equal;
  };
  // The rows sit on both sides of a squared distance of 1e-10, which is a distance of 1e-5. An
  // offset of 1.1e-5 squares to 1.21e-10 and fails.
  const Case cases[] = {
      {{1, 2, 3}, {1, 2, 3}, true},
      {{1, 2, 3}, {1 + 1e-6f, 2, 3}, true},
      {{0, 0, 0}, {9e-6f, 0, 0}, true},           // 8.1e-11 < 1e-10
      {{0, 0, 0}, {6e-6f, 6e-6f, 6e-6f}, false},  // each axis small, 1.08e-10 in sum
      {{0, 0, 0}, {1.1e-5f, 0, 0}, false},
      {{1, 2, 3}, {1 + 1e-4f, 2, 3}, false},
      {{NaN, 0, 0}, {NaN, 0, 0}, false},
      {{0, 0, 0}, {0, INF, 0}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Equal(c.a, c.b), c.equal) << c.a.x << "," << c.a.y << "," << c.a.z << " vs " << c.b.x << "," << c.b.y
                                        << "," << c.b.z;
  }
  EXPECT_TRUE(Equal(Vector2{1, 1}, Vector2{1, 1 + 1e-6f}));
  EXPECT_FALSE(Equal(Vector2{1, 1}, Vector2{1, 1 + 1e-4f}));
  EXPECT_FALSE(Equal(Vector2{NaN, 0}, Vector2{NaN, 0}));
}

TEST(VectorHelpers, DegenerateInputsGiveZeroInsteadOfNaN) {
  // A length of 1e-6 is not zero, yet it is short enough to count as having no direction.
  EXPECT_EQ(Normalize(Vector3{1e-6f, 0, 0}), kVectorZero);
  EXPECT_EQ(Normalize(Vector2{0, 0}), Vector2(0, 0));
  EXPECT_EQ(Project(Vector3{1, 2, 3}, kVectorZero), kVectorZero);
  // A zero normal describes no plane, so nothing is removed and the vector comes back whole.
  EXPECT_EQ(ProjectOnPlane(Vector3{1, 2, 3}, kVectorZero), Vector3(1, 2, 3));
  EXPECT_FLOAT_EQ(Angle(kVectorZero, kVectorForward), 0.0f);
  // The zero test is on |from| * |to| < 1e-15, so a short vector still has a direction.
  EXPECT_FLOAT_EQ(Angle(Vector3{1e-16f, 0, 0}, kVectorUp), 0.0f);
  // Here |from| * |to| is 1e-8, well above 1e-15, while the line before gives 1e-16 and falls
  // below it.
  EXPECT_NEAR(Angle(Vector3{1e-8f, 0, 0}, kVectorUp), 90.0f, 1e-4f);

  // (3, 0, 4) has length 5, so the unit vector is (0.6, 0, 0.8). Clamping to 1 must shorten it to
  // that, while clamping to 6 must leave it untouched.
  EXPECT_TRUE(Equal(Normalize(Vector3{3, 0, 4}), Vector3{0.6f, 0, 0.8f}));
  EXPECT_TRUE(Equal(ClampMagnitude(Vector3{3, 0, 4}, 1), Vector3{0.6f, 0, 0.8f}));
  EXPECT_EQ(ClampMagnitude(Vector3{3, 0, 4}, 6), Vector3(3, 0, 4));
  EXPECT_TRUE(Equal(Project(Vector3{2, 5, 0}, Vector3{0, 3, 0}), Vector3{0, 5, 0}));
  // The dot product with up is -1, so the reflection adds 2 to y and turns -1 into 1.
  EXPECT_TRUE(Equal(Reflect(Vector3{1, -1, 0}, kVectorUp), Vector3{1, 1, 0}));
}

TEST(VectorAngle, IsUnsignedOrSignedByTheAxis) {
  EXPECT_NEAR(Angle(kVectorRight, kVectorUp), 90.0f, 1e-4f);
  EXPECT_NEAR(Angle(kVectorRight, -kVectorRight), 180.0f, 1e-4f);
  EXPECT_NEAR(Angle(Vector3{2, 0, 0}, Vector3{5, 5, 0}), 45.0f, 1e-4f);
  // Left-handed: forward to right about up is a positive (clockwise seen from above) turn.
  EXPECT_NEAR(SignedAngle(kVectorForward, kVectorRight, kVectorUp), 90.0f, 1e-4f);
  EXPECT_NEAR(SignedAngle(kVectorRight, kVectorForward, kVectorUp), -90.0f, 1e-4f);
  // A zero cross product counts as positive.
  EXPECT_NEAR(SignedAngle(kVectorForward, -kVectorForward, kVectorUp), 180.0f, 1e-4f);
}

TEST(MoveTowards, StopsOnTheTargetAndMovesAwayForNegativeDeltas) {
  // The distance is exactly 5, so a delta of 5 already arrives and must return the target itself,
  // not a rounded neighbour.
  EXPECT_EQ(MoveTowards(Vector3{0, 0, 0}, Vector3{3, 0, 4}, 5.0f), Vector3(3, 0, 4));
  EXPECT_EQ(MoveTowards(Vector3{0, 0, 0}, Vector3{3, 0, 4}, 100.0f), Vector3(3, 0, 4));
  EXPECT_TRUE(Equal(MoveTowards(Vector3{0, 0, 0}, Vector3{3, 0, 4}, 1.0f), Vector3{0.6f, 0, 0.8f}));
  EXPECT_TRUE(Equal(MoveTowards(Vector3{0, 0, 0}, Vector3{3, 0, 4}, -1.0f), Vector3{-0.6f, 0, -0.8f}));
  // With both points equal there is no direction to move away in, so even a negative delta stays
  // put instead of dividing by zero.
  EXPECT_EQ(MoveTowards(Vector3{1, 1, 1}, Vector3{1, 1, 1}, -1.0f), Vector3(1, 1, 1));

  EXPECT_FLOAT_EQ(MoveTowards(1.0f, 2.0f, 0.25f), 1.25f);
  EXPECT_FLOAT_EQ(MoveTowards(1.0f, 2.0f, 5.0f), 2.0f);
  EXPECT_FLOAT_EQ(MoveTowards(1.0f, -2.0f, 0.5f), 0.5f);
}

TEST(AngleHelpers, WorkOnTheShortWayRound) {
  struct Case {
    float current, target, delta;
  };
  // Results lie above -180 and up to 180 inclusive: half a turn reads as +180, and 540 is first
  // reduced to 180.
  const Case deltas[] = {{0, 350, -10}, {350, 10, 20},  {10, 350, -20}, {0, 180, 180},
                         {0, 540, 180}, {0, -190, 170}, {720, 0, 0}};
  for (const Case& c : deltas)
    EXPECT_NEAR(DeltaAngle(c.current, c.target), c.delta, 1e-4f) << c.current << "->" << c.target;

  EXPECT_NEAR(Repeat(-1.0f, 360.0f), 359.0f, 1e-4f);
  EXPECT_NEAR(Repeat(725.0f, 360.0f), 5.0f, 1e-4f);
  // A length of zero would mean dividing by zero; the expected answer is 0.
  EXPECT_EQ(Repeat(5.0f, 0.0f), 0.0f);
  // The result is not wrapped back below 360: 350 plus half of the 20 degree difference is 360.
  // With t = 2 clamped to 1 it is 350 + 20 = 370.
  EXPECT_NEAR(LerpAngle(350.0f, 10.0f, 0.5f), 360.0f, 1e-4f);
  EXPECT_NEAR(LerpAngle(350.0f, 10.0f, 2.0f), 370.0f, 1e-4f);
  EXPECT_NEAR(MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f, 1e-4f);
  // The step of 30 covers the 20 degrees left, so the target comes back as it was given, 10 and
  // not 370.
  EXPECT_EQ(MoveTowardsAngle(350.0f, 10.0f, 30.0f), 10.0f);
}

TEST(Rounding, RoundsHalfToEvenAndSaturatesConversions) {
  struct Case {
    float in;
    float rounded;
  };
  // Ties go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. 1e7 + 1 is still exact in a
  // float, so rounding must not change it.
  const Case cases[] = {{2.5f, 2},   {3.5f, 4}, {0.5f, 0}, {1.5f, 2},  {-2.5f, -2},
                        {-3.5f, -4}, {2.4f, 2}, {2.6f, 3}, {-0.4f, 0}, {1e7f + 1, 1e7f + 1}};
  for (const Case& c : cases) {
    EXPECT_EQ(Round(c.in), c.rounded) << c.in;
    EXPECT_EQ(RoundToInt(c.in), static_cast<int>(c.rounded)) << c.in;
  }
  EXPECT_EQ(FloorToInt(-0.5f), -1);
  EXPECT_EQ(CeilToInt(-0.5f), 0);
  EXPECT_EQ(CeilToInt(2.01f), 3);

  // Casting a float outside the int range is undefined behaviour in C++, so the conversions have
  // to limit the value before they cast.
  EXPECT_EQ(RoundToInt(1e20f), INT_MAX);
  EXPECT_EQ(RoundToInt(-1e20f), INT_MIN);
  EXPECT_EQ(FloorToInt(INF), INT_MAX);
  EXPECT_EQ(CeilToInt(-INF), INT_MIN);
  EXPECT_EQ(RoundToInt(NaN), 0);
  // -2147483648 is exactly representable as a float and is a valid int, so it marks the inclusive
  // lower end.
  EXPECT_EQ(RoundToInt(-2147483648.0f), INT_MIN);
}

TEST(ScalarHelpers, ClampTheirParameters) {
  EXPECT_EQ(Lerp(2.0f, 4.0f, 1.5f), 4.0f);
  EXPECT_EQ(Lerp(2.0f, 4.0f, -1.0f), 2.0f);
  EXPECT_EQ(LerpUnclamped(2.0f, 4.0f, 1.5f), 5.0f);
  EXPECT_EQ(InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
  EXPECT_EQ(InverseLerp(2.0f, 4.0f, 9.0f), 1.0f);
  // Equal ends would give 0 / 0; the expected answer is 0.
  EXPECT_EQ(InverseLerp(3.0f, 3.0f, 3.0f), 0.0f);
  EXPECT_EQ(Clamp(7, 0, 5), 5);
  EXPECT_EQ(Sign(0.0f), 1.0f);
  EXPECT_EQ(Sign(-0.1f), -1.0f);
  // 1e-7 is about one float step at 1.0, while 1e-5 is many. Around zero the tolerance is so small
  // that 1e-30 already counts as different.
  EXPECT_TRUE(Approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_FALSE(Approximately(1.0f, 1.00001f));
  EXPECT_TRUE(Approximately(0.0f, 0.0f));
  EXPECT_FALSE(Approximately(0.0f, 1e-30f));
}

TEST(SmoothDamp, ApproachesWithoutOvershootAndIgnoresPausedFrames) {
  float value = 0.0f;
  float velocity = 0.0f;
  float previous = value;
  for (int i = 0; i < 600; ++i) {
    // The velocity is passed by reference and carried from call to call, so it must keep its value
    // between frames. 600 frames are 10 seconds, over 30 smoothing times.
    value = SmoothDamp(value, 10.0f, velocity, 0.3f, 1.0f / 60.0f);
    ASSERT_LE(value, 10.0f);
    ASSERT_GE(value, previous);
    previous = value;
  }
  EXPECT_NEAR(value, 10.0f, 1e-3f);

  // A paused frame: nothing moves, and the velocity stays a number.
  float v = 2.0f;
  EXPECT_EQ(SmoothDamp(12.0f, 10.0f, v, 0.3f, 0.0f), 12.0f);
  EXPECT_EQ(v, 2.0f);
  float still = 5.0f;
  EXPECT_EQ(SmoothDamp(10.0f, 10.0f, still, 0.3f, 0.0f), 10.0f);
  EXPECT_EQ(still, 5.0f);
  // Arriving exactly on the target stops there with a zero velocity.
  float arriving = -100.0f;
  // At -100 units per second a step of 0.1 s could cover far more than the 0.5 left, so the result
  // has to be held at the target.
  EXPECT_EQ(SmoothDamp(10.5f, 10.0f, arriving, 0.3f, 0.1f), 10.0f);
  EXPECT_EQ(arriving, 0.0f);

  // maxSpeed limits the approach.
  float limited = 0.0f;
  // One tenth of a second at 1 unit per second is about 0.1, so the bound of 0.2 leaves some room.
  const float next = SmoothDamp(0.0f, 100.0f, limited, 1.0f, 0.1f, 1.0f);
  EXPECT_LT(next, 0.2f);
}

}  // namespace
}  // namespace engine::math
