#pragma once
// One entry of the audio log: what started or stopped, where and when.
#include <string>

namespace engine {

enum class AudioEventKind {
  Play,     // a source's own clip started (or restarted)
  OneShot,  // an extra overlapping voice started on a source
  Stop,     // a source was stopped while something on it was playing
};

// "play", "oneshot", "stop": the names the automation protocol uses.
const char* AudioEventKindName(AudioEventKind kind);

struct AudioEvent {
  double Time = 0.0;   // game seconds at the moment of the call
  std::string Source;  // the owner path the scene layer set on the source ("house/kitchen/radio")
  std::string Clip;    // clip name; for a stop, the source's assigned clip (may be empty)
  AudioEventKind Kind = AudioEventKind::Play;
};

}  // namespace engine
