/*
 * Builds shared clips from sound files or ready samples, and lets the samples be dropped and
 * brought back. Load and Create both give the clip a fresh id and fill it through SetData, which
 * derives frame count and length. LoadAudioData decodes the source file again and ends in SetData
 * too, but only if the format still matches.
 */
#include "engine/audio/audio_clip.h"

#include <atomic>
#include <cassert>

#include "engine/audio/internal/sound_file_decoder.h"
#include "engine/core/log.h"

namespace engine {
namespace {

uint64_t NextClipSerial() {
  static std::atomic<uint64_t> serial{0};
  // Ids start at 1, and the atomic counter keeps them unique when clips are made on several
  // threads.
  return ++serial;
}

}  // namespace

AudioClipLoadResult AudioClip::Load(const std::filesystem::path& file) {
  audio_internal::DecodedSound decoded = audio_internal::DecodeSoundFile(file, MAX_CHANNELS);
  if (!decoded.Error.empty()) return {nullptr, std::move(decoded.Error)};
  std::shared_ptr<AudioClip> clip(new AudioClip());
  clip->_name = file.stem().string();
  clip->_sourceFile = file;
  clip->_id = NextClipSerial();
  clip->SetData(decoded.Channels, decoded.Frequency, std::move(decoded.Samples));
  return {std::move(clip), {}};
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int channels, int frequency,
                                             std::vector<int16_t> samples) {
  assert(channels >= 1 && channels <= MAX_CHANNELS && "AudioClip::Create: channels must be 1 or 2");
  assert(frequency > 0 && "AudioClip::Create: frequency must be > 0 Hz");
  assert(samples.size() % static_cast<size_t>(channels) == 0 &&
         "AudioClip::Create: sample count must be a multiple of the channel count");
  std::shared_ptr<AudioClip> clip(new AudioClip());
  clip->_name = std::move(name);
  clip->_id = NextClipSerial();
  clip->SetData(channels, frequency, std::move(samples));
  return clip;
}

// Needs non-zero channels and frequency, as it divides by both. 88200 samples in 2 channels at
// 44100 Hz make 44100 frames and a length of 1 second.
void AudioClip::SetData(int channels, int frequency, std::vector<int16_t> samples) {
  _channels = channels;
  _frequency = frequency;
  _frameCount = static_cast<int64_t>(samples.size()) / channels;
  _length = static_cast<double>(_frameCount) / frequency;
  _samples = std::move(samples);
  _loaded = true;
  ++_dataVersion;
}

void AudioClip::UnloadAudioData() {
  _samples.clear();
  // clear() alone would keep the vector's capacity, so the memory is asked back separately.
  _samples.shrink_to_fit();
  _loaded = false;
}

bool AudioClip::LoadAudioData() {
  if (_loaded) return true;
  if (_sourceFile.empty()) {
    LogWarning("audio clip '" + _name + "' was made in code and cannot be reloaded after an unload");
    return false;
  }
  audio_internal::DecodedSound decoded = audio_internal::DecodeSoundFile(_sourceFile, MAX_CHANNELS);
  if (!decoded.Error.empty()) {
    LogWarning(decoded.Error);
    return false;
  }
  // Length, channels and rate stay visible while unloaded, so data that contradicts them is
  // refused and the clip stays unloaded.
  if (decoded.Channels != _channels || decoded.Frequency != _frequency ||
      static_cast<int64_t>(decoded.Samples.size()) / decoded.Channels != _frameCount) {
    LogWarning("audio clip '" + _sourceFile.string() +
               "' changed format since it was first loaded; restart to pick up the new file");
    return false;
  }
  SetData(decoded.Channels, decoded.Frequency, std::move(decoded.Samples));
  return true;
}

}  // namespace engine
