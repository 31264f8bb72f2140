#pragma once
// AudioSource: a scene object's sound emitter. It plays its clip (Play), overlapping one-shots
// (PlayOneShot), and stops when told, when disabled, or when its object is deactivated or
// destroyed. Sound follows the object's world position and is timed in real seconds, so the
// game's time scale never slows it. Needs an AudioSystem in the engine; without one every call
// is a no-op and IsPlaying is false.
//
// Scene fields (defaults): clip (none), volume 1, pitch 1, loop false, playOnAwake true,
// spatialBlend 0, minDistance 1, maxDistance 500, rolloff "Logarithmic".
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_field_codecs.h"
#include "engine/audio/audio_source_id.h"
#include "engine/audio/audio_source_settings.h"
#include "engine/core/behaviour.h"

namespace engine {

class AudioSystem;
class ComponentRegistry;

class AudioSource : public Behaviour {
 public:
  // Changes take effect at the latest at the end of the frame. Changing Clip stops the source's
  // own clip (one-shots go on).
  std::shared_ptr<AudioClip> Clip;
  float Volume = 1.0f;         // 0..1
  float Pitch = 1.0f;          // -3..3; negative plays backwards, 0 holds the sound still
  bool Loop = false;
  bool PlayOnAwake = true;     // plays Clip each time the source becomes enabled and active
  float SpatialBlend = 0.0f;   // 0 = 2-D .. 1 = 3-D
  float MinDistance = 1.0f;    // metres, >= 0
  float MaxDistance = 500.0f;  // metres; the linear rolloff is silent from here
  AudioRolloff Rolloff = AudioRolloff::Logarithmic;

  static void Register(ComponentRegistry& registry);

  // Plays Clip from the start, restarting it if it plays. Refused (with a warning) while the
  // source is disabled or its object inactive.
  void Play();
  // An extra overlapping voice of `clip` at Volume × volumeScale (negative → 0); never loops.
  void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);
  // Stops Clip and every one-shot.
  void Stop();
  // Clip or any one-shot is sounding.
  bool IsPlaying() const;
  // Seconds into Clip; 0 when it does not play.
  double GetTime() const;

  // The mixer source behind this component; null before its first enable.
  AudioSourceId GetMixerSource() const { return _id; }
  // Pushes the fields and the world position to the mixer (the system does this every frame).
  void SyncToMixer();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  AudioSystem* FindSystem() const;
  bool CanPlay(const char* call) const;

  AudioSystem* _system = nullptr;
  AudioSourceId _id;
};

}  // namespace engine
