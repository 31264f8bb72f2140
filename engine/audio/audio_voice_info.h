#pragma once
// AudioVoiceInfo: one sounding voice as the mixer sees it after an update: what it plays, where
// in the clip it is and how loud it is heard. Read by tests and by the output back ends.
#include <cstdint>
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source_id.h"
#include "engine/audio/audio_source_settings.h"
#include "engine/math/types.h"

namespace engine {

struct AudioVoiceInfo {
  AudioSourceId Source;
  std::shared_ptr<const AudioClip> Clip;
  uint64_t Serial = 0;       // unique per started voice: a restart is a new serial
  double Time = 0.0;         // seconds into the clip, 0..Length
  bool OneShot = false;
  float VolumeScale = 1.0f;  // the one-shot's scale; 1 for a source's own clip
  float Gain = 0.0f;         // as heard: distance fade × blend × volume × scale × master volume
  bool Loop = false;         // effective: one-shots never loop
  AudioSourceSettings Settings;  // the source's live settings (pitch, position, distances)
};

struct AudioListenerState {
  Vector3 Position{0.0f, 0.0f, 0.0f};
  Quaternion Rotation{1.0f, 0.0f, 0.0f, 0.0f};
  float MasterVolume = 1.0f;  // 0..1
};

}  // namespace engine
