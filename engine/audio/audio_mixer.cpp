/*
 * Keeps the list of sounding voices and advances it by the time given to Update, so play positions
 * don't depend on the backend. Sources live in reusable slots addressed by index and generation;
 * voices refer to a slot by index and read its settings live. Play and PlayOneShot append a voice,
 * while Stop and reaching the clip's end remove it. Update first moves the voices, then hands the
 * backend the full current list together with the listener.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_attenuation.h"
#include "engine/audio/internal/audio_backend.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// Accumulated (float) frame times land a hair short of a clip's end; this keeps a clip of N frames'
// length from sounding one frame longer than it is.
constexpr double END_TOLERANCE = 1e-6;

// CreateSource and SetSettings both store settings through this, so the gain and timing code can
// rely on the ranges.
AudioSourceSettings Clamped(AudioSourceSettings s) {
  s.Volume = std::clamp(s.Volume, 0.0f, 1.0f);
  s.Pitch = std::clamp(s.Pitch, AudioSourceSettings::MIN_PITCH, AudioSourceSettings::MAX_PITCH);
  s.SpatialBlend = std::clamp(s.SpatialBlend, 0.0f, 1.0f);
  s.MinDistance = std::max(s.MinDistance, 0.0f);
  s.MaxDistance = std::max(s.MaxDistance, 0.0f);
  // NaN fails every comparison above; fall back to the defaults rather than poison the mix.
  const AudioSourceSettings d;
  if (std::isnan(s.Volume)) s.Volume = d.Volume;
  if (std::isnan(s.Pitch)) s.Pitch = d.Pitch;
  if (std::isnan(s.SpatialBlend)) s.SpatialBlend = d.SpatialBlend;
  if (std::isnan(s.MinDistance)) s.MinDistance = d.MinDistance;
  if (std::isnan(s.MaxDistance)) s.MaxDistance = d.MaxDistance;
  return s;
}

}  // namespace

AudioMixer::AudioMixer(AudioOutput output) {
  _backend = audio_internal::CreateAudioBackend(output);
  // Taken from the backend that was created, not from the requested output.
  _output = _backend->Output();
}

AudioMixer::~AudioMixer() = default;

AudioMixer::Source* AudioMixer::Find(AudioSourceId id) {
  if (id.IsNull() || id.Index >= _sources.size()) return nullptr;
  Source& source = _sources[id.Index];
  // The generation tells a reused slot from its former owner: once a source with index 3,
  // generation 1 is destroyed, the slot moves to generation 2 and the old id no longer matches.
  return (source.alive && source.generation == id.Generation) ? &source : nullptr;
}

const AudioMixer::Source* AudioMixer::Find(AudioSourceId id) const {
  return const_cast<AudioMixer*>(this)->Find(id);
}

bool AudioMixer::IsValid(AudioSourceId id) const { return Find(id) != nullptr; }

AudioSourceId AudioMixer::CreateSource(const AudioSourceSettings& settings) {
  uint32_t index;
  if (!_freeSlots.empty()) {
    index = _freeSlots.back();
    _freeSlots.pop_back();
  } else {
    index = static_cast<uint32_t>(_sources.size());
    _sources.emplace_back();
  }
  Source& source = _sources[index];
  source.alive = true;
  source.settings = Clamped(settings);
  source.clip.reset();
  source.ownerPath.clear();
  ++_liveSources;
  return IdOf(index);
}

void AudioMixer::DestroySource(AudioSourceId id) {
  Source* source = Find(id);
  if (!source) return;
  // Stop has to run while the source is still alive, because it looks the id up again and logs the
  // owner path and clip name. It also clears the slot's voices, which would otherwise carry on
  // under the next source given this index.
  Stop(id);
  source->alive = false;
  source->clip.reset();
  // A wrapped generation would skip the null value 0.
  if (++source->generation == 0) source->generation = 1;
  _freeSlots.push_back(id.Index);
  --_liveSources;
}

void AudioMixer::SetSettings(AudioSourceId id, const AudioSourceSettings& settings) {
  if (Source* source = Find(id)) source->settings = Clamped(settings);
}

AudioSourceSettings AudioMixer::GetSettings(AudioSourceId id) const {
  const Source* source = Find(id);
  return source ? source->settings : AudioSourceSettings{};
}

void AudioMixer::SetPosition(AudioSourceId id, const Vector3& position) {
  if (Source* source = Find(id)) source->settings.Position = position;
}

void AudioMixer::SetClip(AudioSourceId id, std::shared_ptr<AudioClip> clip) {
  Source* source = Find(id);
  // Assigning the clip already set changes nothing, so a playing voice is not cut off.
  if (!source || source->clip == clip) return;
  // Only the source's own voice ends here; its one-shots play on, and no stop event is logged.
  RemoveVoices(id.Index, false);
  source->clip = std::move(clip);
}

std::shared_ptr<AudioClip> AudioMixer::GetClip(AudioSourceId id) const {
  const Source* source = Find(id);
  return source ? source->clip : nullptr;
}

void AudioMixer::SetOwnerPath(AudioSourceId id, std::string path) {
  if (Source* source = Find(id)) source->ownerPath = std::move(path);
}

void AudioMixer::Record(uint32_t sourceIndex, const std::string& clipName, AudioEventKind kind) {
  _log.Record(AudioEvent{_eventClock, _sources[sourceIndex].ownerPath, clipName, kind});
}

void AudioMixer::StartVoice(uint32_t sourceIndex, std::shared_ptr<AudioClip> clip, bool oneShot,
                            float volumeScale) {
  // The data may have been unloaded to save memory; playing it brings it back.
  if (!clip->IsAudioDataLoaded()) clip->LoadAudioData();
  if (oneShot) {
    int oneShots = 0;
    // The limit covers the one-shots of all sources together, so a new one may push out another
    // source's oldest.
    for (const Voice& v : _voices) oneShots += v.oneShot ? 1 : 0;
    if (oneShots >= MAX_ONE_SHOT_VOICES) {
      // Voices are kept in start order, so the first one-shot is the oldest.
      auto oldest = std::find_if(_voices.begin(), _voices.end(), [](const Voice& v) { return v.oneShot; });
      _voices.erase(oldest);
    }
  }
  Voice voice;
  voice.sourceIndex = sourceIndex;
  voice.serial = _nextSerial++;
  voice.oneShot = oneShot;
  voice.volumeScale = volumeScale;
  // A reversed voice starts at the clip's end.
  voice.time = _sources[sourceIndex].settings.Pitch < 0.0f ? clip->Length() : 0.0;
  voice.clip = std::move(clip);
  _voices.push_back(std::move(voice));
}

void AudioMixer::RemoveVoices(uint32_t sourceIndex, bool oneShotsToo) {
  // erase_if keeps the remaining voices in order, which the oldest-first search in StartVoice
  // relies on.
  std::erase_if(_voices, [&](const Voice& v) {
    return v.sourceIndex == sourceIndex && (oneShotsToo || !v.oneShot);
  });
}

bool AudioMixer::HasVoices(uint32_t sourceIndex) const {
  return std::any_of(_voices.begin(), _voices.end(), [&](const Voice& v) { return v.sourceIndex == sourceIndex; });
}

void AudioMixer::Play(AudioSourceId id) {
  Source* source = Find(id);
  if (!source) return;
  if (!source->clip) {
    LogWarning("audio source '" + source->ownerPath + "': Play without a clip; assign one in the scene");
    return;
  }
  // Removing the old voice first makes Play a restart and keeps at most one voice per source that
  // is not a one-shot, the one GetTime reports. Overlapping one-shots are left alone.
  RemoveVoices(id.Index, false);
  StartVoice(id.Index, source->clip, false, 1.0f);
  Record(id.Index, source->clip->GetName(), AudioEventKind::Play);
}

void AudioMixer::PlayOneShot(AudioSourceId id, std::shared_ptr<AudioClip> clip, float volumeScale) {
  Source* source = Find(id);
  if (!source) return;
  if (!clip) {
    LogWarning("audio source '" + source->ownerPath + "': PlayOneShot without a clip");
    return;
  }
  // The name is copied before the clip is moved into the voice, as the pointer is needed again for
  // the log.
  const std::string name = clip->GetName();
  // Negative and NaN scales become silence; there is no upper limit, so 2 doubles the gain.
  StartVoice(id.Index, std::move(clip), true, std::isnan(volumeScale) ? 0.0f : std::max(volumeScale, 0.0f));
  Record(id.Index, name, AudioEventKind::OneShot);
}

void AudioMixer::Stop(AudioSourceId id) {
  Source* source = Find(id);
  // Stopping a silent source logs nothing, so a stop event means that a voice was really removed.
  if (!source || !HasVoices(id.Index)) return;
  RemoveVoices(id.Index, true);
  Record(id.Index, source->clip ? source->clip->GetName() : std::string(), AudioEventKind::Stop);
}

// One-shots count as playing, so this can be true while GetTime returns 0.
bool AudioMixer::IsPlaying(AudioSourceId id) const { return Find(id) && HasVoices(id.Index); }

double AudioMixer::GetTime(AudioSourceId id) const {
  if (!Find(id)) return 0.0;
  for (const Voice& v : _voices) {
    if (v.sourceIndex == id.Index && !v.oneShot) return v.time;
  }
  return 0.0;
}

float AudioMixer::GetGain(AudioSourceId id) const {
  const Source* source = Find(id);
  // Worked out from the settings alone at scale 1, whether or not the source is playing.
  return source ? SourceGain(source->settings, _listener.Position, 1.0f, _listener.MasterVolume) : 0.0f;
}

AudioVoiceInfo AudioMixer::Describe(const Voice& voice) const {
  const Source& source = _sources[voice.sourceIndex];
  AudioVoiceInfo info;
  info.Source = IdOf(voice.sourceIndex);
  info.Clip = voice.clip;
  info.Serial = voice.serial;
  info.Time = voice.time;
  info.OneShot = voice.oneShot;
  info.VolumeScale = voice.volumeScale;
  // Computed anew on each call, so moving the source or the listener also affects voices already
  // running.
  info.Gain = SourceGain(source.settings, _listener.Position, voice.volumeScale, _listener.MasterVolume);
  info.Loop = source.settings.Loop && !voice.oneShot;
  info.Settings = source.settings;
  return info;
}

std::vector<AudioVoiceInfo> AudioMixer::GetVoices() const {
  std::vector<AudioVoiceInfo> out;
  out.reserve(_voices.size());
  for (const Voice& v : _voices) out.push_back(Describe(v));
  return out;
}

void AudioMixer::SetListener(const Vector3& position, const Quaternion& rotation) {
  _listener.Position = position;
  _listener.Rotation = rotation;
}

void AudioMixer::SetMasterVolume(float volume) {
  _listener.MasterVolume = std::isnan(volume) ? 1.0f : std::clamp(volume, 0.0f, 1.0f);
}

void AudioMixer::Update(float realDt) {
  // Zero, negative, infinite and NaN steps all count as no time passing.
  const double dt = (realDt > 0.0f && std::isfinite(realDt)) ? realDt : 0.0;
  std::erase_if(_voices, [&](Voice& v) {
    const Source& source = _sources[v.sourceIndex];
    const double length = v.clip->Length();
    // An empty clip has nothing to play, and fmod below needs a length above zero.
    if (length <= 0.0) return true;
    // A voice still marked fresh is not advanced in this update, so the backend gets it at its
    // starting position before time moves it on.
    if (v.fresh) {
      v.fresh = false;
      return false;
    }
    const double pitch = source.settings.Pitch;
    // The pitch scales the step: 0.5 s at pitch 2 moves 1 s forward, and a negative pitch moves
    // backwards.
    v.time += dt * pitch;
    const bool loop = source.settings.Loop && !v.oneShot;
    if (pitch > 0.0 && v.time >= length - END_TOLERANCE) {
      if (!loop) return true;
      // The overshoot is kept: in a 2 s clip, 2.3 wraps to 0.3. A time just short of the end
      // passes through fmod unchanged, so the next line sets it to 0.
      v.time = std::fmod(v.time, length);
      if (v.time >= length - END_TOLERANCE) v.time = 0.0;
    } else if (pitch < 0.0 && v.time <= END_TOLERANCE) {
      if (!loop) return true;
      // fmod keeps the sign of the time, so adding the length lands near the end: in a 2 s clip,
      // -0.3 becomes 1.7.
      v.time = std::fmod(v.time, length) + length;
      if (v.time <= END_TOLERANCE) v.time = length;
    }
    return false;
  });

  // The list is built after the removal, so finished voices are absent from what the backend gets;
  // an empty list is passed on too.
  std::vector<AudioVoiceInfo> voices = GetVoices();
  _backend->Sync(voices, _listener);
}

bool AudioMixer::RenderLoopback(int frames, std::vector<float>& interleaved) {
  return _backend->RenderLoopback(frames, interleaved);
}

}  // namespace engine
