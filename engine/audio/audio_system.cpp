/*
 * Links the audio components to the mixer and drives it once per frame. OnFrameBegin stamps the
 * log clock; OnBeforeRender pushes the sources, then the listener and master volume, and advances
 * the voices last, so the output sees this frame's state. Components are held as Refs, which are
 * tested for null before use.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

AudioSystem::AudioSystem(Engine& engine, AudioOutput output, std::filesystem::path assetsRoot)
    : _engine(engine), _mixer(output), _clips(std::move(assetsRoot)) {}

AudioSourceId AudioSystem::AddSource(AudioSource& source) {
  _sources.emplace_back(&source);
  const AudioSourceId id = _mixer.CreateSource();
  _mixer.SetOwnerPath(id, source.GetSceneObject().GetPath());
  return id;
}

void AudioSystem::RemoveSource(AudioSource& source) {
  _mixer.DestroySource(source.GetMixerSource());
  // Also sweeps out entries whose component is already gone.
  std::erase_if(_sources, [&](const Ref<AudioSource>& s) { return !s || s.Get() == &source; });
}

void AudioSystem::AddListener(AudioListener& listener) {
  // Removing first prevents duplicates and moves a re-added listener to the end: with A, B in the
  // list, adding A again gives B, A, and A is preferred.
  RemoveListener(listener);
  _listeners.emplace_back(&listener);
}

void AudioSystem::RemoveListener(AudioListener& listener) {
  std::erase_if(_listeners, [&](const Ref<AudioListener>& l) { return !l || l.Get() == &listener; });
}

AudioListener* AudioSystem::ActiveListener() const {
  // Searches from the newest, skipping dead or inactive listeners, so an older one takes over when
  // the newest is disabled.
  for (auto it = _listeners.rbegin(); it != _listeners.rend(); ++it) {
    AudioListener* listener = it->Get();
    if (listener && listener->IsActiveAndEnabled()) return listener;
  }
  return nullptr;
}

void AudioSystem::StampEventClock() { _mixer.SetEventClock(_engine.GetClocks().gameTime); }

void AudioSystem::OnFrameBegin() { StampEventClock(); }

void AudioSystem::OnBeforeRender(float unscaledDeltaTime) {
  for (const Ref<AudioSource>& source : _sources) {
    if (AudioSource* s = source.Get()) s->SyncToMixer();
  }
  if (AudioListener* listener = ActiveListener()) {
    const Transform& ears = listener->GetTransform();
    _mixer.SetListener(ears.Position(), ears.Rotation());
    _mixer.SetMasterVolume(_outputMuted ? 0.0f : AudioListener::GetVolume());
    // Re-arms the warning, so each stretch without a listener can log it once instead of every
    // frame.
    _warnedNoListener = false;
  } else {
    // Nobody hears: voices keep their timing and the log goes on, the output is muted.
    _mixer.SetMasterVolume(0.0f);
    if (!_warnedNoListener && _mixer.VoiceCount() > 0) {
      LogWarning("audio: sounds play but the scene has no active AudioListener; add one to the camera");
      _warnedNoListener = true;
    }
  }
  _mixer.Update(unscaledDeltaTime);
}

Value AudioSystem::DrainEventsAsValue() {
  // When nothing was logged, the caller still gets an array, just an empty one.
  Value::Array events;
  for (const AudioEvent& e : _mixer.DrainEvents()) {
    Value::Object entry;
    entry["time"] = Value(e.Time);
    entry["source"] = Value(e.Source);
    entry["clip"] = Value(e.Clip);
    entry["kind"] = Value(AudioEventKindName(e.Kind));
    events.emplace_back(std::move(entry));
  }
  return Value(std::move(events));
}

}  // namespace engine
