/*
 * Chooses the mixer's back end and never returns null: Silent skips OpenAL entirely, while the
 * other outputs try it and, on failure, log its error and get the silent clock.
 */
#include "engine/audio/internal/audio_backend.h"

#include <string>

#include "engine/core/log.h"

namespace engine::audio_internal {

std::unique_ptr<AudioBackend> CreateAudioBackend(AudioOutput output) {
  if (output == AudioOutput::Silent) return std::make_unique<SilentAudioBackend>();
  std::string error;
  std::unique_ptr<AudioBackend> backend = CreateOpenAlBackend(output == AudioOutput::Loopback, error);
  if (backend) return backend;
  LogWarning("audio: " + error + "; playing silently (timing and the audio log are unaffected)");
  return std::make_unique<SilentAudioBackend>();
}

}  // namespace engine::audio_internal
