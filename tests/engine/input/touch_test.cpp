/*
 * Checks how fed touch events become the list of touches that a game sees each frame. FeedTouch
 * queues events, and the Frame helper begins a frame and copies the resulting list. A finger goes
 * from Began through Moved or Stationary to Ended or Canceled and leaves the list one frame later.
 * Moves within a frame merge, but a beginning and an end each take a frame of their own, so short
 * touches remain visible.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/input/input.h"

namespace engine {
namespace {

constexpr float DT = 1.0f / 60.0f;

class TouchTest : public ::testing::Test {
 protected:
  // The touches of the next frame.
  std::vector<Touch> Frame() {
    // Must come before the list is read, because it latches the queued events. The copies returned
    // do not change with later frames.
    input.BeginFrame(DT);
    std::vector<Touch> touches;
    for (int i = 0; i < input.TouchCount(); ++i) touches.push_back(input.GetTouch(i));
    return touches;
  }
  Input input;
};

TEST_F(TouchTest, GoesFromBeganThroughStationaryAndMovedToEndedAndIsThenRemoved) {
  input.FeedTouch(1, TouchPhase::Began, {100, 50});
  EXPECT_EQ(input.TouchCount(), 0) << "touches are queued for the next frame";

  auto touches = Frame();
  ASSERT_EQ(touches.size(), 1u);
  EXPECT_EQ(touches[0].FingerId, 1);
  EXPECT_EQ(touches[0].Phase, TouchPhase::Began);
  EXPECT_EQ(touches[0].Position, Vector2(100, 50));
  EXPECT_EQ(touches[0].DeltaPosition, Vector2(0, 0));

  touches = Frame();
  ASSERT_EQ(touches.size(), 1u);
  EXPECT_EQ(touches[0].Phase, TouchPhase::Stationary);
  EXPECT_EQ(touches[0].DeltaPosition, Vector2(0, 0));

  input.FeedTouch(1, TouchPhase::Moved, {110, 45});
  touches = Frame();
  ASSERT_EQ(touches.size(), 1u);
  EXPECT_EQ(touches[0].Phase, TouchPhase::Moved);
  EXPECT_EQ(touches[0].Position, Vector2(110, 45));
  EXPECT_EQ(touches[0].DeltaPosition, Vector2(10, -5));

  touches = Frame();
  ASSERT_EQ(touches.size(), 1u);
  EXPECT_EQ(touches[0].Phase, TouchPhase::Stationary) << "no event this frame";
  EXPECT_EQ(touches[0].DeltaPosition, Vector2(0, 0));

  input.FeedTouch(1, TouchPhase::Ended, {112, 45});
  touches = Frame();
  ASSERT_EQ(touches.size(), 1u);
  EXPECT_EQ(touches[0].Phase, TouchPhase::Ended);
  // The end event carries movement too: 112 - 110 = 2 since the previous frame.
  EXPECT_EQ(touches[0].DeltaPosition, Vector2(2, 0));

  // An ended touch is listed for one frame and is gone in the next, without a further event.
  EXPECT_TRUE(Frame().empty());
}

TEST_F(TouchTest, BeganAndEndedEachGetAFrameEvenWhenFedTogether) {
  // All four events are queued before one frame, yet they take three frames to play out: Began,
  // Ended with the move folded in, then the new Began.
  input.FeedTouch(4, TouchPhase::Began, {10, 10});
  input.FeedTouch(4, TouchPhase::Moved, {20, 10});
  input.FeedTouch(4, TouchPhase::Ended, {25, 10});
  input.FeedTouch(4, TouchPhase::Began, {300, 300});  // the same finger again, a new touch

  auto touches = Frame();
  ASSERT_EQ(touches.size(), 1u);
  EXPECT_EQ(touches[0].Phase, TouchPhase::Began);
  EXPECT_EQ(touches[0].Position, Vector2(10, 10));

  touches = Frame();
  ASSERT_EQ(touches.size(), 1u);
  EXPECT_EQ(touches[0].Phase, TouchPhase::Ended) << "moves merge into the end";
  // Measured from the position shown last frame: 25 - 10 = 15, with the stop at 20 passed over.
  EXPECT_EQ(touches[0].DeltaPosition, Vector2(15, 0));

  touches = Frame();
  ASSERT_EQ(touches.size(), 1u);
  EXPECT_EQ(touches[0].Phase, TouchPhase::Began);
  EXPECT_EQ(touches[0].Position, Vector2(300, 300));
}

TEST_F(TouchTest, MovesWithinAFrameAddUpIntoOneDelta) {
  input.FeedTouch(0, TouchPhase::Began, {0, 0});
  Frame();
  input.FeedTouch(0, TouchPhase::Moved, {5, 0});
  input.FeedTouch(0, TouchPhase::Moved, {5, 7});
  auto touches = Frame();
  EXPECT_EQ(touches[0].Phase, TouchPhase::Moved);
  // The delta runs from (0, 0) to the last position. The events hold absolute positions, so they
  // are not summed to (10, 7).
  EXPECT_EQ(touches[0].DeltaPosition, Vector2(5, 7));

  // There and back again within one frame did not move.
  input.FeedTouch(0, TouchPhase::Moved, {9, 9});
  input.FeedTouch(0, TouchPhase::Moved, {5, 7});
  touches = Frame();
  // The phase follows the net movement of the frame, not the number of Moved events.
  EXPECT_EQ(touches[0].Phase, TouchPhase::Stationary);
  EXPECT_EQ(touches[0].DeltaPosition, Vector2(0, 0));

  // A Stationary event at a new position is a move.
  input.FeedTouch(0, TouchPhase::Stationary, {6, 7});
  touches = Frame();
  EXPECT_EQ(touches[0].Phase, TouchPhase::Moved);
}

TEST_F(TouchTest, EventsForFingersThatAreNotDownAreMadeConsistent) {
  // A move for an unknown finger begins it; an end for an unknown finger is ignored.
  input.FeedTouch(7, TouchPhase::Moved, {40, 40});
  input.FeedTouch(8, TouchPhase::Ended, {0, 0});
  auto touches = Frame();
  // Just one touch appears, since the end for finger 8 had nothing to finish.
  ASSERT_EQ(touches.size(), 1u);
  EXPECT_EQ(touches[0].FingerId, 7);
  EXPECT_EQ(touches[0].Phase, TouchPhase::Began);

  // Began again while down: the old touch is cancelled, the new one begins the frame after.
  input.FeedTouch(7, TouchPhase::Began, {90, 90});
  touches = Frame();
  ASSERT_EQ(touches.size(), 1u);
  EXPECT_EQ(touches[0].Phase, TouchPhase::Canceled);
  // The cancelled touch keeps its own last position; (90, 90) belongs to the touch that follows
  // it.
  EXPECT_EQ(touches[0].Position, Vector2(40, 40));
  touches = Frame();
  ASSERT_EQ(touches.size(), 1u);
  EXPECT_EQ(touches[0].Phase, TouchPhase::Began);
  EXPECT_EQ(touches[0].Position, Vector2(90, 90));
}

TEST_F(TouchTest, SeveralFingersKeepTheOrderTheyBeganIn) {
  input.FeedTouch(5, TouchPhase::Began, {1, 1});
  input.FeedTouch(2, TouchPhase::Began, {2, 2});
  auto touches = Frame();
  ASSERT_EQ(touches.size(), 2u);
  // Order of arrival decides the index, not the finger number, so 5 comes before 2.
  EXPECT_EQ(touches[0].FingerId, 5);
  EXPECT_EQ(touches[1].FingerId, 2);

  input.FeedTouch(5, TouchPhase::Canceled, {1, 1});
  input.FeedTouch(9, TouchPhase::Began, {3, 3});
  touches = Frame();
  ASSERT_EQ(touches.size(), 3u);
  // The cancelled finger still holds its place in this frame, so the new finger 9 lands at index
  // 2.
  EXPECT_EQ(touches[0].Phase, TouchPhase::Canceled);
  EXPECT_EQ(touches[1].Phase, TouchPhase::Stationary);
  EXPECT_EQ(touches[2].FingerId, 9);

  touches = Frame();
  ASSERT_EQ(touches.size(), 2u);
  // Once finger 5 is gone the others move up, so an index is good for one frame and FingerId is
  // what identifies a touch across frames.
  EXPECT_EQ(touches[0].FingerId, 2);
  EXPECT_EQ(touches[1].FingerId, 9);
}

TEST_F(TouchTest, InvalidEventsAreRefused) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_FALSE(input.FeedTouch(1, TouchPhase::Began, {nan, 0}));
  EXPECT_FALSE(input.FeedTouch(1, TouchPhase::Began, {0, std::numeric_limits<float>::infinity()}));
  // Phase values outside the enumeration are refused, both above and below its range.
  EXPECT_FALSE(input.FeedTouch(1, static_cast<TouchPhase>(17), {0, 0}));
  EXPECT_FALSE(input.FeedTouch(1, static_cast<TouchPhase>(-1), {0, 0}));
  EXPECT_TRUE(Frame().empty());
  // With no touches listed, even index 0 is out of range, which stops a debug build.
  EXPECT_DEBUG_DEATH(input.GetTouch(0), "GetTouch");
}

}  // namespace
}  // namespace engine
