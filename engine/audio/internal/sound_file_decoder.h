#pragma once
// Decodes a sound file (WAV, OGG, anything libsndfile reads) to interleaved 16-bit PCM.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine::audio_internal {

struct DecodedSound {
  std::vector<int16_t> Samples;  // interleaved
  int Channels = 0;
  int Frequency = 0;
  // Names the file and the reason; empty on success.
  std::string Error;
};

DecodedSound DecodeSoundFile(const std::filesystem::path& file, int maxChannels);

}  // namespace engine::audio_internal
