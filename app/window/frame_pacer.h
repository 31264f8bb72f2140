#pragma once
// FramePacer: holds the loop to a frame-rate cap. Frames are due on a fixed grid (one period
// apart) so the rate does not drift; a frame that ran late moves the grid to now instead of
// rushing the next frames to catch up, which would show as a burst of fast motion.
#include <chrono>

namespace app::window {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;

  // framesPerSecond <= 0: no cap.
  explicit FramePacer(int framesPerSecond = 0) { SetCap(framesPerSecond); }
  void SetCap(int framesPerSecond);
  int Cap() const { return _cap; }

  // When the frame that starts after `frameEnd` may begin; frameEnd itself without a cap.
  // Call once per frame with the time the frame's work (and swap) ended.
  Clock::time_point NextFrameStart(Clock::time_point frameEnd);
  // Sleeps until NextFrameStart(now).
  void Wait();

 private:
  int _cap = 0;
  Clock::duration _period{0};
  Clock::time_point _due{};
  bool _started = false;
};

}  // namespace app::window

namespace app::window {

// The cap the loop keeps, frames per second (0: none): the lower of the player's cap and the
// game's target frame rate where either is set; and when vertical sync was asked for but the
// driver refused it, the display's rate, so the loop does not spin a core drawing frames no
// one sees.
int EffectiveFrameCap(int playerCap, int gameTarget, bool vsyncWanted, bool vsyncActive, double displayHz);

}  // namespace app::window
