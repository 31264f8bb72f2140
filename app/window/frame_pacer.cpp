/*
 * Computes when the next frame may start and sleeps until then, and works out which cap applies.
 * Wait feeds the current time to NextFrameStart, which moves _due on by one period per call, so a
 * second call for the same frame would skip a slot.
 */
#include "app/window/frame_pacer.h"

#include <algorithm>
#include <thread>

namespace app::window {

void FramePacer::SetCap(int framesPerSecond) {
  if (framesPerSecond == _cap) return;
  _cap = framesPerSecond > 0 ? framesPerSecond : 0;
  _period = _cap > 0 ? std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / _cap))
                     : Clock::duration(0);
  // The old grid does not fit the new period; the next call starts one from its own frame end.
  _started = false;
}

FramePacer::Clock::time_point FramePacer::NextFrameStart(Clock::time_point frameEnd) {
  if (_cap <= 0) return frameEnd;
  if (!_started) {
    _started = true;
    _due = frameEnd;
  }
  // With a 20 ms period and _due at 100, a frame ending at 112 waits until 120. One ending at 125
  // starts at once, and the next is still due at 140.
  _due += _period;
  // More than a whole period late: start again from now rather than owing frames.
  if (_due + _period <= frameEnd) _due = frameEnd;
  return _due < frameEnd ? frameEnd : _due;
}

void FramePacer::Wait() {
  Clock::time_point now = Clock::now();
  Clock::time_point start = NextFrameStart(now);
  if (start > now) std::this_thread::sleep_until(start);
}

}  // namespace app::window

namespace app::window {

int EffectiveFrameCap(int playerCap, int gameTarget, bool vsyncWanted, bool vsyncActive, double displayHz) {
  int cap = playerCap > 0 ? playerCap : 0;
  if (gameTarget > 0) cap = cap > 0 ? std::min(cap, gameTarget) : gameTarget;
  // Rounds to the nearest whole rate: 59.94 Hz gives 60.
  if (cap == 0 && vsyncWanted && !vsyncActive && displayHz >= 1.0) cap = static_cast<int>(displayHz + 0.5);
  return cap;
}

}  // namespace app::window
