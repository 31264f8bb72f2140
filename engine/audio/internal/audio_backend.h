#pragma once
// AudioBackend: where the mixer's voices are heard. The mixer owns all timing; after each update
// it hands the back end the voices that sound and the listener, and the back end makes its
// output match (start new voices at their position, drop ended ones, follow gains and positions).
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/audio_output.h"
#include "engine/audio/audio_voice_info.h"

namespace engine::audio_internal {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual AudioOutput Output() const = 0;
  virtual void Sync(std::span<const AudioVoiceInfo> voices, const AudioListenerState& listener) = 0;
  // Loopback back ends render what sounds now; the others return false.
  virtual bool RenderLoopback(int /*frames*/, std::vector<float>& /*interleaved*/) { return false; }
};

// The silent clock: nothing to do, the mixer's timing is all there is.
class SilentAudioBackend final : public AudioBackend {
 public:
  AudioOutput Output() const override { return AudioOutput::Silent; }
  void Sync(std::span<const AudioVoiceInfo>, const AudioListenerState&) override {}
};

// OpenAL output on the default device or a loopback device; null when OpenAL cannot open it
// (the reason is in `error`).
std::unique_ptr<AudioBackend> CreateOpenAlBackend(bool loopback, std::string& error);

// The back end for `output`, falling back to the silent clock with a log line.
std::unique_ptr<AudioBackend> CreateAudioBackend(AudioOutput output);

}  // namespace engine::audio_internal
