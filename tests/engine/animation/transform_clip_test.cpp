/*
 * Checks that the clips behind door.json turn into the right poses over time, blend during a
 * cross-fade and hold past their ends. Two tests drive an animator through its Open flag, step it,
 * and look the resulting poses up by object path; the last samples a single track with no
 * animator. Each change of Open is followed by a zero-length step, so the state changes before any
 * clip time is counted.
 */
#include "engine/animation/transform_clip.h"

#include <gtest/gtest.h>

#include "engine/math/math.h"
#include "tests/engine/animation/animation_test_helpers.h"

namespace engine::test {
namespace {

// Null means that no pose has this path, which is how a test sees that nothing animates the
// object.
const TransformPose* FindPose(const AnimatorRuntime& runtime, const std::string& path) {
  for (const TransformPose& pose : runtime.Poses()) {
    if (pose.Path == path) return &pose;
  }
  return nullptr;
}

// Yaw of a pose's rotation in degrees, measured from the identity.
float YawOf(const TransformPose& pose) { return math::Angle(kQuaternionIdentity, pose.Rotation); }

TEST(TransformClipTest, ClipSamplesTheInterpolatedPoseAndHoldsTheLastOneAfterTheEnd) {
  AnimatorDriver d("door.json");
  d.Runtime.SetBool("Open", true);
  d.Step(0.0f);  // enters Opening: leaf 0 -> 90 degrees over 2 s, handle dips to 0.9 at 1 s
  ASSERT_EQ(d.Current(), "Opening");

  struct Case {
    float step;
    float yaw;
    float handleY;
  };
  // The steps add up to 0.5, 1.0, 1.5 and 4.5 s. The leaf turns 45 degrees a second, so 1.5 s
  // gives 67.5, and the last step overshoots the 2 s clip and must stay at 90.
  for (Case c : {Case{0.5f, 22.5f, 0.95f}, Case{0.5f, 45.0f, 0.9f}, Case{0.5f, 67.5f, 0.95f},
                 Case{3.0f, 90.0f, 1.0f}}) {
    d.Step(c.step);
    SCOPED_TRACE(d.Time());
    const TransformPose* leaf = FindPose(d.Runtime, "Leaf");
    const TransformPose* handle = FindPose(d.Runtime, "Leaf/Handle");
    ASSERT_TRUE(leaf && handle);
    EXPECT_TRUE(leaf->HasRotation);
    EXPECT_FALSE(leaf->HasPosition);
    // An angle alone would also accept a turn about another axis, so the whole rotation is
    // compared as well.
    EXPECT_TRUE(math::Equal(leaf->Rotation, math::Euler(0.0f, c.yaw, 0.0f)));
    EXPECT_NEAR(YawOf(*leaf), c.yaw, 1e-3f);
    EXPECT_TRUE(handle->HasPosition);
    EXPECT_TRUE(math::Equal(handle->Position, Vector3{0.0f, c.handleY, 0.0f}));
  }
}

TEST(TransformClipTest, CrossFadeBlendsBothStatesAndKeepsChannelsOnlyOneAnimates) {
  AnimatorDriver d("door.json");
  d.Runtime.SetBool("Open", true);
  d.Step(0.0f);
  d.Step(2.0f);  // fully open
  d.Runtime.SetBool("Open", false);
  d.Step(0.0f);  // Opening -> Closing, 1 s cross-fade
  ASSERT_TRUE(d.Runtime.IsInTransition());

  d.Step(0.5f);  // Opening held at 90, Closing at 67.5, halfway through the fade
  const TransformPose* leaf = FindPose(d.Runtime, "Leaf");
  const TransformPose* handle = FindPose(d.Runtime, "Leaf/Handle");
  ASSERT_TRUE(leaf && handle);
  // Equal weights at the middle of the fade: (90 + 67.5) / 2 = 78.75.
  EXPECT_NEAR(YawOf(*leaf), 78.75f, 1e-2f);
  // Only Opening moves the handle, so its end value counts in full instead of being halved by the
  // fade.
  EXPECT_TRUE(math::Equal(handle->Position, Vector3{0.0f, 1.0f, 0.0f}));

  d.Step(0.5f);  // fade over: Closing alone, which does not move the handle
  EXPECT_FALSE(d.Runtime.IsInTransition());
  ASSERT_TRUE(FindPose(d.Runtime, "Leaf"));
  // Closing has now run for 1 s in all: 90 - 45 = 45 degrees.
  EXPECT_NEAR(YawOf(*FindPose(d.Runtime, "Leaf")), 45.0f, 1e-2f);
  EXPECT_EQ(FindPose(d.Runtime, "Leaf/Handle"), nullptr);
}

TEST(TransformClipTest, TrackHoldsItsEndValuesOutsideItsKeys) {
  TransformTrack track;
  track.Position = {{1.0f, Vector3{0.0f}}, {2.0f, Vector3{2.0f, 0.0f, 0.0f}}};
  EXPECT_TRUE(math::Equal(track.SamplePosition(0.0f), Vector3{0.0f}));
  // A quarter of the way from the key at 1 s to the key at 2 s: 0.25 * 2 = 0.5.
  EXPECT_TRUE(math::Equal(track.SamplePosition(1.25f), Vector3{0.5f, 0.0f, 0.0f}));
  EXPECT_TRUE(math::Equal(track.SamplePosition(9.0f), Vector3{2.0f, 0.0f, 0.0f}));
}

}  // namespace
}  // namespace engine::test
