#pragma once
// TouchTracker: turns touch events (finger, phase, position) queued between frames into the
// per-frame list of touches. Each frame a finger that is still down and got no event reads as
// Stationary with a zero delta; an Ended or Canceled touch is listed for that one frame and
// removed at the next. A finger reports Began and Ended (or Canceled) each in a frame of its
// own: events that would hide one of them wait for the following frame. Moves within one frame
// add up into one delta.
#include <vector>

#include "engine/input/touch.h"

namespace engine {

class TouchTracker {
 public:
  // Queues an event for the next Latch. false, and nothing queued, for a phase outside the
  // enumeration or a position that is not finite. A Moved or Stationary event for a finger
  // that is not down begins a touch there; Ended or Canceled for such a finger is ignored;
  // Began for a finger already down cancels the old touch first.
  bool Feed(int fingerId, TouchPhase phase, Vector2 position);
  // Queues Canceled for every finger that is down or about to be.
  void CancelAll();
  // Builds the touch list of a new frame from the queued events.
  void Latch();

  // In the order the touches began.
  const std::vector<Touch>& Touches() const { return _touches; }

 private:
  struct Event {
    int fingerId;
    TouchPhase phase;
    Vector2 position;
  };
  Touch* Find(int fingerId);

  std::vector<Touch> _touches;
  std::vector<Event> _queue;
};

}  // namespace engine
