#pragma once
// Small clips and files made by the tests themselves: tones in memory, WAV files in a temporary
// folder that is removed with the fixture.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine::testing {

// A sine tone of `seconds` length; `rate` Hz sample rate, `channels` 1 or 2.
std::vector<int16_t> ToneSamples(double seconds, int rate, int channels, double toneHz = 1000.0,
                                 double amplitude = 0.5);
std::shared_ptr<AudioClip> ToneClip(const std::string& name, double seconds, int rate = 8000, int channels = 1);

// Writes a 16-bit PCM WAV file.
void WriteWav(const std::filesystem::path& path, int channels, int rate, const std::vector<int16_t>& samples);

// A fresh temporary folder, deleted when this goes out of scope.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& Path() const { return _path; }

 private:
  std::filesystem::path _path;
};

}  // namespace engine::testing
