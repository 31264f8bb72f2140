/*
 * Turns a stream of press and release events into per-frame state. Feed filters repeats into a
 * queue, and Latch moves at most one change per control from it into the held and edge arrays.
 */
#include "engine/input/button_latch.h"

#include <utility>

namespace engine {

ButtonLatch::ButtonLatch(size_t count) : _held(count, 0), _wentDown(count, 0), _wentUp(count, 0) {}

// Searches newest first, since the last queued change decides the final state; with none queued,
// the held state stands.
bool ButtonLatch::Expected(size_t index) const {
  for (auto it = _queue.rbegin(); it != _queue.rend(); ++it) {
    if (it->index == index) return it->down;
  }
  return _held[index] != 0;
}

bool ButtonLatch::Feed(size_t index, bool down) {
  if (index >= _held.size()) return false;
  if (Expected(index) != down) _queue.push_back({index, down});
  return true;
}

void ButtonLatch::ReleaseAll() {
  for (size_t i = 0; i < _held.size(); ++i) Feed(i, false);
}

void ButtonLatch::Latch() {
  std::vector<char> changed(_held.size(), 0);
  std::vector<Change> later;
  for (size_t i = 0; i < _held.size(); ++i) _wentDown[i] = _wentUp[i] = 0;
  // Down, up, down queued for one control takes three calls: each applies the first and requeues
  // the rest.
  for (const Change& change : _queue) {
    // Once a control has changed this frame, its later changes keep their order for the next frames.
    if (changed[change.index]) {
      later.push_back(change);
      continue;
    }
    changed[change.index] = 1;
    _held[change.index] = change.down;
    (change.down ? _wentDown : _wentUp)[change.index] = 1;
  }
  _queue = std::move(later);
}

bool ButtonLatch::Held(size_t index) const { return index < _held.size() && _held[index]; }
bool ButtonLatch::WentDown(size_t index) const { return index < _wentDown.size() && _wentDown[index]; }
bool ButtonLatch::WentUp(size_t index) const { return index < _wentUp.size() && _wentUp[index]; }

}  // namespace engine
