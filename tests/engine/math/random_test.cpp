/*
 * Checks the random generator for repeatable sequences, correct range ends and an even spread. The
 * generator is reached through static functions, so its state is shared by the whole program; each
 * test seeds it first and so does not depend on what ran before. The fixed seeds also make the
 * statistical checks give the same result on each run.
 */
#include "engine/math/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <map>
#include <vector>

namespace engine {
namespace {

// Restarts the shared generator and mixes the three kinds of draw, so the seed has to fix the
// order across all of them. Returns 60 values.
std::vector<float> Draws(uint32_t seed) {
  Random::InitState(seed);
  std::vector<float> out;
  for (int i = 0; i < 20; ++i) {
    out.push_back(static_cast<float>(Random::Range(0, 1000)));
    out.push_back(Random::Range(-5.0f, 5.0f));
    out.push_back(Random::Value());
  }
  return out;
}

TEST(Random, TheSameSeedRepeatsTheSequence) {
  const std::vector<float> first = Draws(1234);
  EXPECT_EQ(Draws(1234), first);
  EXPECT_NE(Draws(1235), first);
  // Seed 0 must not leave the generator stuck on zero.
  const std::vector<float> zero = Draws(0);
  // At least one of the 60 values must differ from zero.
  EXPECT_NE(std::count(zero.begin(), zero.end(), 0.0f), static_cast<long>(zero.size()));
}

TEST(Random, IntegerRangeExcludesMaxAndFlipsWhenMinIsGreater) {
  struct Case {
    int min, max;
    int low, high;  // every value in [low, high] appears, nothing else
  };
  // The first argument can be drawn and the second cannot, in either order: Range(10, 0) gives 1
  // to 10. Equal ends give that value.
  const Case cases[] = {{0, 3, 0, 2}, {10, 0, 1, 10}, {-5, -2, -5, -3}, {-2, -5, -4, -2}, {5, 5, 5, 5}, {7, 8, 7, 7}};
  Random::InitState(42);
  for (const Case& c : cases) {
    std::map<int, int> seen;
    // The map is sorted, so its first and last keys are the extremes, and its size shows that no
    // value between them is absent.
    for (int i = 0; i < 2000; ++i) ++seen[Random::Range(c.min, c.max)];
    EXPECT_EQ(seen.begin()->first, c.low) << "Range(" << c.min << ", " << c.max << ")";
    EXPECT_EQ(seen.rbegin()->first, c.high) << "Range(" << c.min << ", " << c.max << ")";
    EXPECT_EQ(static_cast<int>(seen.size()), c.high - c.low + 1) << "Range(" << c.min << ", " << c.max << ")";
  }
}

TEST(Random, IntegerRangeSpanningTheWholeIntTypeStaysInRange) {
  Random::InitState(7);
  bool negative = false;
  bool positive = false;
  for (int i = 0; i < 1000; ++i) {
    // The width of this range is 2^32 - 1, so max - min would overflow if computed as an int.
    const int r = Random::Range(INT_MIN, INT_MAX);
    EXPECT_LT(r, INT_MAX);
    negative |= r < 0;
    positive |= r > 0;
    EXPECT_GT(Random::Range(INT_MAX, INT_MIN), INT_MIN);
  }
  EXPECT_TRUE(negative && positive);
}

TEST(Random, IntegerRangeIsUniform) {
  Random::InitState(99);
  int counts[10] = {};
  constexpr int DRAWS = 100000;
  for (int i = 0; i < DRAWS; ++i) ++counts[Random::Range(0, 10)];
  // Each bucket expects 10000 hits with a standard deviation of about 95, so a tolerance of 1000
  // is very wide for a uniform generator.
  for (int count : counts) EXPECT_NEAR(count, DRAWS / 10, DRAWS / 100);
}

TEST(Random, FloatRangeStaysWithinBothEndsInEitherOrder) {
  Random::InitState(5);
  // The trackers start at the opposite ends, so the draws themselves must pull them apart.
  float low = 1.0f;
  float high = 0.0f;
  for (int i = 0; i < 5000; ++i) {
    const float v = Random::Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    low = std::min(low, v);
    high = std::max(high, v);
    const float r = Random::Range(3.0f, -1.0f);
    ASSERT_GE(r, -1.0f);
    ASSERT_LE(r, 3.0f);
    // The width is twice the largest float, which overflows to infinity if max - min is computed
    // directly.
    const float huge = Random::Range(-std::numeric_limits<float>::max(), std::numeric_limits<float>::max());
    ASSERT_TRUE(std::isfinite(huge));
  }
  EXPECT_LT(low, 0.01f);
  EXPECT_GT(high, 0.99f);
  EXPECT_EQ(Random::Range(5.0f, 5.0f), 5.0f);
  EXPECT_EQ(Random::Range(-0.25f, -0.25f), -0.25f);
}

}  // namespace
}  // namespace engine
