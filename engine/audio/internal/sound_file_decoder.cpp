/*
 * Turns a sound file into interleaved 16-bit samples through libsndfile. The path, channel count
 * and sample rate are checked before the samples are read block by block. A failure comes back in
 * Error with Samples empty, and Channels and Frequency are set only after the whole read
 * succeeded.
 */
#include "engine/audio/internal/sound_file_decoder.h"

#include <sndfile.h>

#include <system_error>

namespace engine::audio_internal {

DecodedSound DecodeSoundFile(const std::filesystem::path& file, int maxChannels) {
  DecodedSound out;
  const std::string name = file.string();
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    out.Error = "audio clip '" + name + "': file not found (check the asset path under assets/audio/)";
    return out;
  }
  SF_INFO info{};
  // A failed open leaves no handle to close, so its reason comes from sf_strerror(nullptr).
  SNDFILE* sound = sf_open(name.c_str(), SFM_READ, &info);
  if (!sound) {
    out.Error = "audio clip '" + name + "': cannot decode (" + sf_strerror(nullptr) +
                "); expected a WAV or OGG file";
    return out;
  }
  if (info.channels < 1 || info.channels > maxChannels) {
    out.Error = "audio clip '" + name + "': has " + std::to_string(info.channels) +
                " channels; clips must be mono or stereo";
    sf_close(sound);
    return out;
  }
  if (info.samplerate <= 0) {
    out.Error = "audio clip '" + name + "': invalid sample rate " + std::to_string(info.samplerate);
    sf_close(sound);
    return out;
  }
  // Some containers report an unknown frame count; read in blocks until the end either way.
  constexpr sf_count_t BLOCK_FRAMES = 4096;
  std::vector<int16_t> block(static_cast<size_t>(BLOCK_FRAMES * info.channels));
  if (info.frames > 0) out.Samples.reserve(static_cast<size_t>(info.frames * info.channels));
  for (;;) {
    const sf_count_t got = sf_readf_short(sound, block.data(), BLOCK_FRAMES);
    if (got <= 0) break;
    // The read counts frames, not samples: 100 stereo frames append 200 values.
    out.Samples.insert(out.Samples.end(), block.begin(), block.begin() + got * info.channels);
  }
  // The loop ends alike on end of file and on a read error, so the handle must be asked before
  // sf_close frees it.
  const int error = sf_error(sound);
  if (error != SF_ERR_NO_ERROR) {
    out.Error = "audio clip '" + name + "': decoding failed (" + sf_error_number(error) + ")";
    out.Samples.clear();
    sf_close(sound);
    return out;
  }
  sf_close(sound);
  out.Channels = info.channels;
  out.Frequency = info.samplerate;
  return out;
}

}  // namespace engine::audio_internal
