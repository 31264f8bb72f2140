#pragma once
// ButtonLatch: a fixed set of on/off controls (keys, mouse buttons) fed by press and release
// events between frames and latched once at the start of each frame, so that every read during
// a frame agrees. A control changes at most once per frame; a further change waits for the next
// frame. A press and release that both arrive before one frame therefore still show as held for
// exactly one frame instead of being lost.
#include <cstddef>
#include <vector>

namespace engine {

class ButtonLatch {
 public:
  explicit ButtonLatch(size_t count);

  // Queues a press or release for the next Latch. Repeats of the state the control will already
  // be in are dropped (key repeat). false, and nothing queued, for an index >= count.
  bool Feed(size_t index, bool down);
  // Queues a release of every control that is held or queued to be held (focus lost).
  void ReleaseAll();
  // Applies the queued changes for a new frame.
  void Latch();

  // Index >= count reads as not held and no edges.
  bool Held(size_t index) const;
  bool WentDown(size_t index) const;
  bool WentUp(size_t index) const;

 private:
  struct Change {
    size_t index;
    bool down;
  };
  // The state after every queued change has been applied.
  bool Expected(size_t index) const;

  std::vector<char> _held;
  std::vector<char> _wentDown;
  std::vector<char> _wentUp;
  std::vector<Change> _queue;
};

}  // namespace engine
