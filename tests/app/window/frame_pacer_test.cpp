#include <gtest/gtest.h>

#include "app/window/frame_pacer.h"

namespace {

using app::window::FramePacer;
using namespace std::chrono_literals;

TEST(FramePacerTest, FramesStartOnAFixedGridAndALateFrameMovesTheGrid) {
  FramePacer pacer(50);  // 20 ms a frame
  const FramePacer::Clock::time_point t0{};
  EXPECT_EQ(pacer.NextFrameStart(t0 + 5ms) - t0, 25ms);
  // Work that ends early waits for the grid; a little late starts at once and keeps the grid.
  EXPECT_EQ(pacer.NextFrameStart(t0 + 30ms) - t0, 45ms);
  EXPECT_EQ(pacer.NextFrameStart(t0 + 50ms) - t0, 65ms);
  EXPECT_EQ(pacer.NextFrameStart(t0 + 70ms) - t0, 85ms);
  EXPECT_EQ(pacer.NextFrameStart(t0 + 90ms) - t0, 105ms);
  // A long hitch: the next frame starts now and the grid restarts there, with no burst of
  // catch-up frames for the ones missed.
  EXPECT_EQ(pacer.NextFrameStart(t0 + 300ms) - t0, 300ms);
  EXPECT_EQ(pacer.NextFrameStart(t0 + 310ms) - t0, 320ms);
  EXPECT_EQ(pacer.NextFrameStart(t0 + 330ms) - t0, 340ms);
}

TEST(FramePacerTest, WithoutACapFramesStartRightAway) {
  FramePacer pacer(0);
  const FramePacer::Clock::time_point t{std::chrono::seconds(3)};
  EXPECT_EQ(pacer.NextFrameStart(t), t);
}

TEST(FramePacerTest, EffectiveCapCombinesThePlayersCapTheGamesTargetAndVsync) {
  struct Case {
    int Player, Game;
    bool VsyncWanted, VsyncActive;
    int Expected;
  };
  const Case cases[] = {
      {0, -1, true, true, 0},     // vsync paces
      {0, -1, false, false, 0},   // uncapped, as asked
      {0, -1, true, false, 60},   // vsync refused: the display's rate
      {144, -1, true, false, 144},
      {0, 30, true, true, 30},    // the game's target
      {45, 30, false, false, 30}, // the lower of both
      {20, 30, false, false, 20},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(app::window::EffectiveFrameCap(c.Player, c.Game, c.VsyncWanted, c.VsyncActive, 60.0), c.Expected)
        << c.Player << " " << c.Game << " " << c.VsyncWanted << c.VsyncActive;
  }
}

}  // namespace
