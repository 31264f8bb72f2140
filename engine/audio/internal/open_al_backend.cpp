// OpenAL Soft output. Voices map to AL sources one to one; the mixer decides when a voice starts,
// where it is in its clip and when it ends, and this file only mirrors that state.
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "engine/audio/audio_attenuation.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/internal/audio_backend.h"
#include "engine/core/log.h"

namespace engine::audio_internal {
namespace {

// A device plays on its own clock; when it has drifted this far from the mixer it is moved back.
constexpr double RESYNC_SECONDS = 0.1;
// Lets a one-shot with a volume scale above 1 be louder, as the mixer computes it.
constexpr float MAX_SOURCE_GAIN = 16.0f;

// The engine is left-handed (+Z forward), OpenAL right-handed: mirroring Z keeps left and right.
void ToAl(const Vector3& v, ALfloat out[3]) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = -v.z;
}

class OpenAlBackend final : public AudioBackend {
 public:
  OpenAlBackend(ALCdevice* device, ALCcontext* context, bool loopback)
      : _device(device), _context(context), _loopback(loopback) {
    alcMakeContextCurrent(_context);
    _perSourceModel = alIsExtensionPresent("AL_EXT_source_distance_model") == AL_TRUE;
    if (_perSourceModel) alEnable(AL_SOURCE_DISTANCE_MODEL);
    alDistanceModel(AL_NONE);
    if (_loopback) {
      _render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(_device, "alcRenderSamplesSOFT"));
    }
  }

  ~OpenAlBackend() override {
    alcMakeContextCurrent(_context);
    for (auto& [serial, playing] : _playing) {
      alSourceStop(playing.source);
      alDeleteSources(1, &playing.source);
    }
    for (auto& [id, buffers] : _buffers) DeleteBuffers(buffers);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(_context);
    alcCloseDevice(_device);
  }

  AudioOutput Output() const override { return _loopback ? AudioOutput::Loopback : AudioOutput::Device; }

  void Sync(std::span<const AudioVoiceInfo> voices, const AudioListenerState& listener) override {
    alcMakeContextCurrent(_context);
    SyncListener(listener);
    std::unordered_set<uint64_t> seen;
    for (const AudioVoiceInfo& voice : voices) {
      if (SyncVoice(voice, listener)) seen.insert(voice.Serial);
    }
    for (auto it = _playing.begin(); it != _playing.end();) {
      if (seen.count(it->first)) {
        ++it;
        continue;
      }
      alSourceStop(it->second.source);
      alDeleteSources(1, &it->second.source);
      it = _playing.erase(it);
    }
    ReleaseUnusedBuffers();
  }

  bool RenderLoopback(int frames, std::vector<float>& interleaved) override {
    if (!_loopback || !_render || frames < 0) return false;
    interleaved.assign(static_cast<size_t>(frames) * 2, 0.0f);
    alcMakeContextCurrent(_context);
    _render(_device, interleaved.data(), frames);
    return true;
  }

 private:
  struct ClipBuffers {
    std::weak_ptr<const AudioClip> clip;
    uint64_t version = 0;
    ALuint forward = 0;
    ALuint reverse = 0;  // made when a voice first plays the clip backwards
  };
  struct Playing {
    ALuint source = 0;
    uint64_t clipId = 0;
    bool reversed = false;
    bool held = false;
  };

  void SyncListener(const AudioListenerState& listener) {
    ALfloat position[3];
    ToAl(listener.Position, position);
    alListenerfv(AL_POSITION, position);
    ALfloat orientation[6];
    ToAl(listener.Rotation * Vector3(0.0f, 0.0f, 1.0f), orientation);
    ToAl(listener.Rotation * Vector3(0.0f, 1.0f, 0.0f), orientation + 3);
    alListenerfv(AL_ORIENTATION, orientation);
    alListenerf(AL_GAIN, listener.MasterVolume);
  }

  static void DeleteBuffers(ClipBuffers& buffers) {
    if (buffers.forward) alDeleteBuffers(1, &buffers.forward);
    if (buffers.reverse) alDeleteBuffers(1, &buffers.reverse);
    buffers.forward = buffers.reverse = 0;
  }

  static ALuint Upload(const AudioClip& clip, bool reversed) {
    std::vector<int16_t> samples(clip.Samples().begin(), clip.Samples().end());
    if (reversed) {
      // Reverse whole frames so stereo channels stay on their side.
      const size_t channels = static_cast<size_t>(clip.Channels());
      const size_t frames = samples.size() / channels;
      for (size_t a = 0, b = frames ? frames - 1 : 0; a < b; ++a, --b) {
        for (size_t c = 0; c < channels; ++c) std::swap(samples[a * channels + c], samples[b * channels + c]);
      }
    }
    ALuint buffer = 0;
    alGetError();
    alGenBuffers(1, &buffer);
    const ALenum format = clip.Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    alBufferData(buffer, format, samples.data(), static_cast<ALsizei>(samples.size() * sizeof(int16_t)),
                 clip.Frequency());
    if (alGetError() != AL_NO_ERROR) {
      if (buffer) alDeleteBuffers(1, &buffer);
      return 0;
    }
    return buffer;
  }

  // The AL buffer for the clip in the wanted direction, uploading it when needed; 0 if the clip's
  // data is not available.
  ALuint BufferFor(const std::shared_ptr<const AudioClip>& clip, bool reversed) {
    ClipBuffers& buffers = _buffers[clip->GetId()];
    if (clip->IsAudioDataLoaded() && buffers.version != clip->DataVersion()) {
      // A reload may be a different file; old buffers are kept only while sources use them.
      if (buffers.forward || buffers.reverse) _retired.push_back(buffers);
      buffers = ClipBuffers{};
      buffers.version = clip->DataVersion();
    }
    buffers.clip = clip;
    ALuint& slot = reversed ? buffers.reverse : buffers.forward;
    if (!slot && clip->IsAudioDataLoaded()) slot = Upload(*clip, reversed);
    if (!slot && _warnedClips.insert(clip->GetId()).second) {
      LogWarning("audio: clip '" + clip->GetName() + "' has no sample data for the sound device; it plays silently");
    }
    return slot;
  }

  void ApplySpatial(ALuint source, const AudioVoiceInfo& voice, const AudioListenerState& listener) {
    const AudioSourceSettings& s = voice.Settings;
    const float volume = s.Volume * voice.VolumeScale;
    ALfloat position[3];
    ToAl(s.Position, position);
    if (s.SpatialBlend <= 0.0f) {
      // 2-D: at the listener, no fade, no panning.
      const ALfloat zero[3] = {0.0f, 0.0f, 0.0f};
      alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
      alSourcefv(source, AL_POSITION, zero);
      if (_perSourceModel) alSourcei(source, AL_DISTANCE_MODEL, AL_NONE);
      alSourcef(source, AL_GAIN, volume);
      return;
    }
    alSourcei(source, AL_SOURCE_RELATIVE, AL_FALSE);
    alSourcefv(source, AL_POSITION, position);
    const bool linear = s.Rolloff == AudioRolloff::Linear;
    const bool alCanFade = _perSourceModel && s.SpatialBlend >= 1.0f &&
                           (linear ? s.MaxDistance > s.MinDistance : s.MinDistance > 0.0f);
    if (alCanFade) {
      alSourcei(source, AL_DISTANCE_MODEL, linear ? AL_LINEAR_DISTANCE_CLAMPED : AL_INVERSE_DISTANCE_CLAMPED);
      alSourcef(source, AL_REFERENCE_DISTANCE, s.MinDistance);
      // The logarithmic fade ignores the maximum distance and keeps falling.
      alSourcef(source, AL_MAX_DISTANCE, linear ? s.MaxDistance : FLT_MAX);
      alSourcef(source, AL_ROLLOFF_FACTOR, 1.0f);
      alSourcef(source, AL_GAIN, volume);
      return;
    }
    // A partial blend (or a setting OpenAL cannot express): the mixer's own gain, panned by position.
    if (_perSourceModel) alSourcei(source, AL_DISTANCE_MODEL, AL_NONE);
    alSourcef(source, AL_GAIN, SourceGain(s, listener.Position, voice.VolumeScale, 1.0f));
  }

  static double AlOffset(double time, double length, bool reversed) {
    return std::clamp(reversed ? length - time : time, 0.0, length);
  }

  bool SyncVoice(const AudioVoiceInfo& voice, const AudioListenerState& listener) {
    const float pitch = voice.Settings.Pitch;
    const bool reversed = pitch < 0.0f;
    const bool held = pitch == 0.0f;
    const double length = voice.Clip->Length();
    const double offset = AlOffset(voice.Time, length, reversed);

    auto found = _playing.find(voice.Serial);
    bool restart = false;
    if (found == _playing.end()) {
      const ALuint buffer = BufferFor(voice.Clip, reversed);
      if (!buffer) return false;
      ALuint source = 0;
      alGetError();
      alGenSources(1, &source);
      if (alGetError() != AL_NO_ERROR) {
        if (!_warnedSources) LogWarning("audio: the sound device has no more voices; some sounds are silent");
        _warnedSources = true;
        return false;
      }
      alSourcef(source, AL_MAX_GAIN, MAX_SOURCE_GAIN);
      alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
      found = _playing.emplace(voice.Serial, Playing{source, voice.Clip->GetId(), reversed, held}).first;
      restart = true;
    }
    Playing& playing = found->second;
    const ALuint source = playing.source;

    if (playing.reversed != reversed) {
      const ALuint buffer = BufferFor(voice.Clip, reversed);
      if (!buffer) return false;
      alSourceStop(source);
      alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
      playing.reversed = reversed;
      restart = true;
    }

    alSourcef(source, AL_PITCH, held ? 1.0f : std::fabs(pitch));
    alSourcei(source, AL_LOOPING, voice.Loop ? AL_TRUE : AL_FALSE);
    ApplySpatial(source, voice, listener);

    ALint state = AL_INITIAL;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    if (held) {
      // OpenAL has no zero pitch: a held voice is paused where the mixer holds it.
      if (state == AL_PLAYING) alSourcePause(source);
      alSourcef(source, AL_SEC_OFFSET, static_cast<ALfloat>(offset));
      playing.held = true;
      return true;
    }
    if (playing.held) {
      playing.held = false;
      restart = true;
    }
    if (!restart && state == AL_PLAYING) {
      ALfloat alOffset = 0.0f;
      alGetSourcef(source, AL_SEC_OFFSET, &alOffset);
      double drift = alOffset - offset;
      if (voice.Loop && length > 0.0) drift = std::remainder(drift, length);
      if (std::fabs(drift) > RESYNC_SECONDS) alSourcef(source, AL_SEC_OFFSET, static_cast<ALfloat>(offset));
      return true;
    }
    if (restart || state != AL_STOPPED) {
      alSourcef(source, AL_SEC_OFFSET, static_cast<ALfloat>(offset));
      alSourcePlay(source);
    }
    // A stopped AL source that the mixer still plays ran out a moment early; it stays silent.
    return true;
  }

  void ReleaseUnusedBuffers() {
    std::unordered_set<ALuint> inUse;
    for (const auto& [serial, playing] : _playing) {
      ALint buffer = 0;
      alGetSourcei(playing.source, AL_BUFFER, &buffer);
      inUse.insert(static_cast<ALuint>(buffer));
    }
    std::erase_if(_retired, [&](ClipBuffers& b) {
      if (inUse.count(b.forward) || inUse.count(b.reverse)) return false;
      DeleteBuffers(b);
      return true;
    });
    for (auto it = _buffers.begin(); it != _buffers.end();) {
      ClipBuffers& b = it->second;
      if (b.clip.expired() && !inUse.count(b.forward) && !inUse.count(b.reverse)) {
        DeleteBuffers(b);
        _warnedClips.erase(it->first);
        it = _buffers.erase(it);
      } else {
        ++it;
      }
    }
  }

  ALCdevice* _device;
  ALCcontext* _context;
  bool _loopback;
  bool _perSourceModel = false;
  bool _warnedSources = false;
  LPALCRENDERSAMPLESSOFT _render = nullptr;
  std::unordered_map<uint64_t, ClipBuffers> _buffers;  // by clip id
  std::vector<ClipBuffers> _retired;                    // replaced by a reload, still in use
  std::unordered_map<uint64_t, Playing> _playing;       // by voice serial
  std::unordered_set<uint64_t> _warnedClips;
};

}  // namespace

std::unique_ptr<AudioBackend> CreateOpenAlBackend(bool loopback, std::string& error) {
  ALCdevice* device = nullptr;
  std::vector<ALCint> attributes;
  if (loopback) {
    auto openLoopback =
        reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    if (!openLoopback) {
      error = "OpenAL has no loopback device (ALC_SOFT_loopback)";
      return nullptr;
    }
    device = openLoopback(nullptr);
    if (!device) {
      error = "OpenAL could not open a loopback device";
      return nullptr;
    }
    attributes = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                  ALC_FREQUENCY, AudioMixer::LOOPBACK_FREQUENCY};
  } else {
    device = alcOpenDevice(nullptr);
    if (!device) {
      error = "no sound device could be opened";
      return nullptr;
    }
  }
  // Plain stereo panning: head-related filtering would colour what tests and players hear.
  if (alcIsExtensionPresent(device, "ALC_SOFT_HRTF")) attributes.insert(attributes.end(), {ALC_HRTF_SOFT, ALC_FALSE});
  attributes.push_back(0);
  ALCcontext* context = alcCreateContext(device, attributes.data());
  if (!context) {
    error = "OpenAL could not create a context on the sound device";
    alcCloseDevice(device);
    return nullptr;
  }
  return std::make_unique<OpenAlBackend>(device, context, loopback);
}

}  // namespace engine::audio_internal
