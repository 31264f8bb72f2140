/*
 * Adds the listener to the audio system on enable and removes it on disable, and holds the master
 * volume, which belongs to the process and not to an instance.
 */
#include "engine/audio/audio_listener.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"

namespace engine {
namespace {
float g_volume = 1.0f;
}  // namespace

void AudioListener::Register(ComponentRegistry& r) {
  r.Add<AudioListener>("AudioListener").Getter("volume", [](const AudioListener&) { return Value(g_volume); });
}

float AudioListener::GetVolume() { return g_volume; }

// std::clamp would let NaN through, so NaN is turned into full volume first.
void AudioListener::SetVolume(float volume) { g_volume = std::isnan(volume) ? 1.0f : std::clamp(volume, 0.0f, 1.0f); }

void AudioListener::OnEnable() {
  // The system is looked up once and kept; if none was found, the next enable tries again.
  if (!_system) _system = GetSceneObject().GetEngine().FindSystem<AudioSystem>();
  if (_system) _system->AddListener(*this);
}

void AudioListener::OnDisable() {
  if (_system) _system->RemoveListener(*this);
}

}  // namespace engine
