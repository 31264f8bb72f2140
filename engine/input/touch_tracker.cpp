/*
 * Folds the touch events queued between frames into one record per finger. Feed and CancelAll only
 * append to the queue; the touch list changes in Latch, which drops touches finished in the
 * previous frame, resets the rest and applies events in queue order. Events that must wait form
 * the queue for the next Latch.
 */
#include "engine/input/touch_tracker.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {

bool Finished(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }

}  // namespace

Touch* TouchTracker::Find(int fingerId) {
  for (Touch& touch : _touches) {
    if (touch.FingerId == fingerId) return &touch;
  }
  return nullptr;
}

bool TouchTracker::Feed(int fingerId, TouchPhase phase, Vector2 position) {
  const int p = static_cast<int>(phase);
  if (p < static_cast<int>(TouchPhase::Began) || p > static_cast<int>(TouchPhase::Canceled)) return false;
  // A stored NaN would also spoil the finger's next delta, which is measured from this position.
  if (!std::isfinite(position.x) || !std::isfinite(position.y)) return false;
  _queue.push_back({fingerId, phase, position});
  return true;
}

void TouchTracker::CancelAll() {
  std::vector<int> fingers;
  for (const Touch& touch : _touches) {
    if (!Finished(touch.Phase)) fingers.push_back(touch.FingerId);
  }
  // Replays the queue to find who will be down at its end: with finger 1 down and Ended 1, Began 2
  // queued, only finger 2 is canceled.
  for (const Event& event : _queue) {
    const auto it = std::find(fingers.begin(), fingers.end(), event.fingerId);
    if (Finished(event.phase)) {
      if (it != fingers.end()) fingers.erase(it);
    } else if (it == fingers.end()) {
      fingers.push_back(event.fingerId);
    }
  }
  for (int finger : fingers) {
    const Event* last = nullptr;
    for (const Event& event : _queue) {
      if (event.fingerId == finger) last = &event;
    }
    const Touch* current = Find(finger);
    // Without a queued event the finger came from the touch list, so current is not null. The
    // position is copied because push_back may move the queue's storage.
    const Vector2 at = last ? last->position : current->Position;
    _queue.push_back({finger, TouchPhase::Canceled, at});
  }
}

void TouchTracker::Latch() {
  // Must precede the events, so that a reused finger id starts a new touch.
  std::erase_if(_touches, [](const Touch& touch) { return Finished(touch.Phase); });
  for (Touch& touch : _touches) {
    touch.Phase = TouchPhase::Stationary;
    touch.DeltaPosition = Vector2{0.0f, 0.0f};
  }

  // Fingers that began or finished this frame: their later events wait, in order.
  std::vector<int> settled;
  std::vector<Event> later;
  for (const Event& event : _queue) {
    // Began, Moved and Ended queued together give Began now; the other two are both applied in the
    // next frame.
    if (std::find(settled.begin(), settled.end(), event.fingerId) != settled.end()) {
      later.push_back(event);
      continue;
    }
    Touch* touch = Find(event.fingerId);
    if (event.phase == TouchPhase::Began && touch) {
      // A finger cannot go down twice: end the old touch here and begin the new one next frame.
      touch->Phase = TouchPhase::Canceled;
      settled.push_back(event.fingerId);
      later.push_back(event);
      continue;
    }
    if (!touch) {
      if (Finished(event.phase)) continue;
      _touches.push_back({event.fingerId, event.position, Vector2{0.0f, 0.0f}, TouchPhase::Began});
      settled.push_back(event.fingerId);
      continue;
    }
    // Measured from the position the previous event left: x going 10, 13, 18 adds 3 + 5 = 8.
    touch->DeltaPosition += event.position - touch->Position;
    touch->Position = event.position;
    if (Finished(event.phase)) {
      touch->Phase = event.phase;
      settled.push_back(event.fingerId);
    } else {
      // Judged on the sum, so a move out and back again reads as Stationary.
      touch->Phase = touch->DeltaPosition == Vector2{0.0f, 0.0f} ? TouchPhase::Stationary : TouchPhase::Moved;
    }
  }
  _queue = std::move(later);
}

}  // namespace engine
