/*
 * Hands the caller's registry to each audio component's own static Register, source before
 * listener.
 */
#include "engine/audio/register.h"

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"

namespace engine {

void RegisterAudioComponents(ComponentRegistry& registry) {
  AudioSource::Register(registry);
  AudioListener::Register(registry);
}

}  // namespace engine
