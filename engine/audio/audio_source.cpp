/*
 * Carries a component's fields and calls over to a source in the AudioSystem's mixer. The first
 * enable that finds a system creates that source, and its handle lives until OnDestroy; disabling
 * only stops the sound. Play and PlayOneShot first push the fields, the owner path and the clock,
 * so that the voice and its log entry reflect this moment rather than the last frame. With no
 * system, calls return early.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_system.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

void AudioSource::Register(ComponentRegistry& r) {
  r.Add<AudioSource>("AudioSource")
      .Field("clip", &AudioSource::Clip)
      .Field("volume", &AudioSource::Volume)
      .Field("pitch", &AudioSource::Pitch)
      .Field("loop", &AudioSource::Loop)
      .Field("playOnAwake", &AudioSource::PlayOnAwake)
      .Field("spatialBlend", &AudioSource::SpatialBlend)
      .Field("minDistance", &AudioSource::MinDistance)
      .Field("maxDistance", &AudioSource::MaxDistance)
      .Field("rolloff", &AudioSource::Rolloff)
      .Getter("isPlaying", [](const AudioSource& s) { return Value(s.IsPlaying()); })
      .Getter("time", [](const AudioSource& s) { return Value(s.GetTime()); })
      .Method("Play", &AudioSource::Play)
      .Method("Stop", &AudioSource::Stop);
}

AudioSystem* AudioSource::FindSystem() const { return GetSceneObject().GetEngine().FindSystem<AudioSystem>(); }

void AudioSource::OnEnable() {
  // Later enables skip this and reuse the same mixer source. If no system was found, the next
  // enable looks again.
  if (!_system) {
    _system = FindSystem();
    if (_system) _id = _system->AddSource(*this);
  }
  if (PlayOnAwake && Clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
  if (!_system) return;
  // RemoveSource reads the handle through GetMixerSource, so _id may be cleared only afterwards.
  _system->RemoveSource(*this);
  _system = nullptr;
  _id = {};
}

void AudioSource::SyncToMixer() {
  if (!_system) return;
  AudioMixer& mixer = _system->Mixer();
  AudioSourceSettings settings;
  settings.Volume = Volume;
  settings.Pitch = Pitch;
  settings.Loop = Loop;
  settings.SpatialBlend = SpatialBlend;
  settings.MinDistance = MinDistance;
  settings.MaxDistance = MaxDistance;
  settings.Rolloff = Rolloff;
  settings.Position = GetTransform().Position();
  mixer.SetSettings(_id, settings);
  // Runs every frame, which is harmless while Clip is unchanged; a different clip stops the
  // source's own voice.
  mixer.SetClip(_id, Clip);
}

bool AudioSource::CanPlay(const char* call) const {
  // An engine without audio (most behaviour tests) plays nothing, silently.
  if (!_system) return false;
  if (IsActiveAndEnabled()) return true;
  LogWarning("audio source '" + GetSceneObject().GetPath() + "': " + call +
             " while the source is disabled or its object inactive; enable it first");
  return false;
}

void AudioSource::Play() {
  if (!CanPlay("Play")) return;
  // The mixer plays the clip it was last given, so without this a Clip assigned earlier in the
  // frame would be missed.
  SyncToMixer();
  _system->Mixer().SetOwnerPath(_id, GetSceneObject().GetPath());
  _system->StampEventClock();
  _system->Mixer().Play(_id);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
  if (!CanPlay("PlayOneShot")) return;
  // This pushes Clip too, so a Clip changed since the last sync ends the source's own voice here.
  SyncToMixer();
  _system->Mixer().SetOwnerPath(_id, GetSceneObject().GetPath());
  _system->StampEventClock();
  _system->Mixer().PlayOneShot(_id, std::move(clip), volumeScale);
}

// Skips CanPlay because OnDisable comes through here and must still silence the voices of a source
// that is being disabled.
void AudioSource::Stop() {
  if (!_system) return;
  _system->Mixer().SetOwnerPath(_id, GetSceneObject().GetPath());
  _system->StampEventClock();
  _system->Mixer().Stop(_id);
}

bool AudioSource::IsPlaying() const { return _system && _system->Mixer().IsPlaying(_id); }

double AudioSource::GetTime() const { return _system ? _system->Mixer().GetTime(_id) : 0.0; }

}  // namespace engine
