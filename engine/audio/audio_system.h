#pragma once
// AudioSystem: the engine's audio. It owns the mixer and the clip cache, and once per frame,
// after the late update and deferred destruction, moves the sources to their objects' world
// positions, puts the ears at the active listener and advances every voice by the frame's real
// (unscaled) time. The owner adds it to the engine:
//
//   engine.AddSystem(std::make_unique<AudioSystem>(engine, AudioOutput::Device, AssetPaths::Root()));
#include <filesystem>
#include <vector>

#include "engine/audio/audio_clip_cache.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/ref.h"
#include "engine/core/system.h"
#include "engine/core/value.h"

namespace engine {

class AudioListener;
class AudioSource;
class Engine;

class AudioSystem : public System {
 public:
  // assetsRoot: the folder clip asset paths are relative to.
  AudioSystem(Engine& engine, AudioOutput output, std::filesystem::path assetsRoot);

  AudioMixer& Mixer() { return _mixer; }
  const AudioMixer& Mixer() const { return _mixer; }
  AudioClipCache& Clips() { return _clips; }

  // The listener that hears now, or null.
  AudioListener* ActiveListener() const;

  // Silences the output without touching the game's own volume (AudioListener::GetVolume), for
  // the window in the background: whatever volume the game sets meanwhile is heard on unmuting.
  void SetOutputMuted(bool muted) { _outputMuted = muted; }
  bool IsOutputMuted() const { return _outputMuted; }

  // The audio log since the last drain, for the automation `audio` command: an array of
  // {"time": game seconds, "source": object path, "clip": name, "kind": "play|oneshot|stop"}.
  Value DrainEventsAsValue();

  void OnFrameBegin() override;
  void OnBeforeRender(float unscaledDeltaTime) override;

  // --- for the audio components ---
  // A mixer source for the component; RemoveSource destroys it.
  AudioSourceId AddSource(AudioSource& source);
  void RemoveSource(AudioSource& source);
  void AddListener(AudioListener& listener);
  void RemoveListener(AudioListener& listener);
  // Sets the log's clock to the current game time before a logged call.
  void StampEventClock();

 private:
  Engine& _engine;
  AudioMixer _mixer;
  AudioClipCache _clips;
  std::vector<Ref<AudioSource>> _sources;
  std::vector<Ref<AudioListener>> _listeners;  // enable order: the last live one hears
  bool _warnedNoListener = false;
  bool _outputMuted = false;
};

}  // namespace engine
