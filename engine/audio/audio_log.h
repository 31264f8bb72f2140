#pragma once
// AudioLog: the plays, one-shots and stops since the last drain, oldest first. Bounded, so a run
// that nobody drains (the window) cannot grow without limit: the oldest entries go first.
#include <cstddef>
#include <deque>
#include <vector>

#include "engine/audio/audio_event.h"

namespace engine {

class AudioLog {
 public:
  static constexpr size_t MAX_EVENTS = 4096;

  void Record(AudioEvent event);
  std::vector<AudioEvent> Drain();
  size_t Count() const { return _events.size(); }
  // Entries dropped because the log was full since the last drain.
  size_t Dropped() const { return _dropped; }

 private:
  std::deque<AudioEvent> _events;
  size_t _dropped = 0;
};

}  // namespace engine
