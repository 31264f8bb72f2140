#pragma once
// AudioMixer: the sources, their voices and the listener of one engine. It keeps voice timing
// itself — playback advances only by the real seconds given to Update — and hands the result to
// its output (silent clock, sound device or loopback), so every output starts, loops and ends
// voices at the same moments and the game's time scale never slows a sound.
//
// A source has one voice for its own clip (Play) and any number of overlapping one-shot voices.
// A voice starts sounding at the first Update after it was started and ends at the Update where
// it has played Length / |pitch| seconds. Handles to destroyed sources are stale: calls with
// them do nothing and queries return defaults.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_event.h"
#include "engine/audio/audio_log.h"
#include "engine/audio/audio_output.h"
#include "engine/audio/audio_source_id.h"
#include "engine/audio/audio_source_settings.h"
#include "engine/audio/audio_voice_info.h"
#include "engine/math/types.h"

namespace engine {

namespace audio_internal {
class AudioBackend;
}

class AudioMixer {
 public:
  // One-shot voices sounding at once over all sources; a further one ends the oldest one-shot.
  static constexpr int MAX_ONE_SHOT_VOICES = 64;
  static constexpr int LOOPBACK_FREQUENCY = 44100;

  explicit AudioMixer(AudioOutput output = AudioOutput::Silent);
  ~AudioMixer();
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  // The output in use: Device and Loopback fall back to Silent when OpenAL cannot provide them.
  AudioOutput GetOutput() const { return _output; }

  // --- sources ---
  AudioSourceId CreateSource(const AudioSourceSettings& settings = {});
  // Stops it (logged as a stop when something was playing) and makes its handles stale.
  void DestroySource(AudioSourceId id);
  bool IsValid(AudioSourceId id) const;
  int SourceCount() const { return _liveSources; }

  // Clamps every field to its range (see AudioSourceSettings). Live voices pick the change up.
  void SetSettings(AudioSourceId id, const AudioSourceSettings& settings);
  AudioSourceSettings GetSettings(AudioSourceId id) const;
  void SetPosition(AudioSourceId id, const Vector3& position);
  // The clip Play plays. Assigning a different clip stops the source's own voice (not its one-shots).
  void SetClip(AudioSourceId id, std::shared_ptr<AudioClip> clip);
  std::shared_ptr<AudioClip> GetClip(AudioSourceId id) const;
  // The path the audio log names this source by ("house/kitchen/radio").
  void SetOwnerPath(AudioSourceId id, std::string path);

  // --- playback ---
  // Plays the assigned clip from the start (from the end at negative pitch), restarting it if it
  // is playing; one-shots go on. Without a clip: a warning and nothing else.
  void Play(AudioSourceId id);
  // An extra voice of `clip` at the source's live volume × volumeScale (negative → 0, above 1
  // louder), pitch and position; never loops, never replaces anything.
  void PlayOneShot(AudioSourceId id, std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);
  // Stops the source's own clip and all its one-shots; the next Play starts from the beginning.
  void Stop(AudioSourceId id);
  // The own clip or any one-shot is sounding (true at pitch 0, which holds the voice still).
  bool IsPlaying(AudioSourceId id) const;
  // Seconds into the own clip; 0 when it is not playing.
  double GetTime(AudioSourceId id) const;
  // The source as heard at volume scale 1: distance fade × blend × volume × master volume.
  float GetGain(AudioSourceId id) const;
  // Every sounding voice, in start order.
  std::vector<AudioVoiceInfo> GetVoices() const;
  int VoiceCount() const { return static_cast<int>(_voices.size()); }

  // --- listener ---
  void SetListener(const Vector3& position, const Quaternion& rotation);
  const AudioListenerState& GetListener() const { return _listener; }
  // 0..1, multiplies everything.
  void SetMasterVolume(float volume);
  float GetMasterVolume() const { return _listener.MasterVolume; }

  // --- time and output ---
  // Advances every voice by realDt seconds (< 0 counts as 0) and updates the output.
  void Update(float realDt);
  // Loopback output only: renders `frames` stereo frames of what is sounding now into
  // `interleaved` (resized to frames × 2, floats -1..1). False for other outputs.
  bool RenderLoopback(int frames, std::vector<float>& interleaved);

  // --- audio log ---
  // The game time written into the log entries from now on.
  void SetEventClock(double gameTime) { _eventClock = gameTime; }
  std::vector<AudioEvent> DrainEvents() { return _log.Drain(); }
  const AudioLog& GetLog() const { return _log; }

 private:
  struct Source {
    uint32_t generation = 1;
    bool alive = false;
    AudioSourceSettings settings;
    std::shared_ptr<AudioClip> clip;
    std::string ownerPath;
  };
  struct Voice {
    uint32_t sourceIndex = 0;
    std::shared_ptr<AudioClip> clip;
    uint64_t serial = 0;
    double time = 0.0;
    float volumeScale = 1.0f;
    bool oneShot = false;
    bool fresh = true;  // started since the last Update: does not advance in it
  };

  Source* Find(AudioSourceId id);
  const Source* Find(AudioSourceId id) const;
  AudioSourceId IdOf(uint32_t index) const { return {index, _sources[index].generation}; }
  void StartVoice(uint32_t sourceIndex, std::shared_ptr<AudioClip> clip, bool oneShot, float volumeScale);
  void RemoveVoices(uint32_t sourceIndex, bool oneShotsToo);
  bool HasVoices(uint32_t sourceIndex) const;
  void Record(uint32_t sourceIndex, const std::string& clipName, AudioEventKind kind);
  AudioVoiceInfo Describe(const Voice& voice) const;

  AudioOutput _output = AudioOutput::Silent;
  std::unique_ptr<audio_internal::AudioBackend> _backend;
  std::vector<Source> _sources;
  std::vector<uint32_t> _freeSlots;
  int _liveSources = 0;
  std::vector<Voice> _voices;
  uint64_t _nextSerial = 1;
  AudioListenerState _listener;
  AudioLog _log;
  double _eventClock = 0.0;
};

}  // namespace engine
