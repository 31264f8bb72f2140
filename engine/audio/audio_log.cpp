/*
 * Keeps a bounded queue of audio events that Drain hands over and empties.
 */
#include "engine/audio/audio_log.h"

#include <iterator>

namespace engine {

const char* AudioEventKindName(AudioEventKind kind) {
  switch (kind) {
    case AudioEventKind::Play: return "play";
    case AudioEventKind::OneShot: return "oneshot";
    case AudioEventKind::Stop: return "stop";
  }
  return "play";
}

void AudioLog::Record(AudioEvent event) {
  // At the limit one old entry makes room for the new one, so the count stays at MAX_EVENTS.
  if (_events.size() >= MAX_EVENTS) {
    _events.pop_front();
    ++_dropped;
  }
  _events.push_back(std::move(event));
}

std::vector<AudioEvent> AudioLog::Drain() {
  std::vector<AudioEvent> out(std::make_move_iterator(_events.begin()), std::make_move_iterator(_events.end()));
  _events.clear();
  // Draining also resets the drop count, so read Dropped() first.
  _dropped = 0;
  return out;
}

}  // namespace engine
