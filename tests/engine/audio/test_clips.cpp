/*
 * Makes the audio data the tests play or load: sine samples, clips built from them, and PCM WAV
 * files with a hand-written header. WriteWav sends each number through Put16 or Put32, which fix
 * the byte order, and TempFolder gives such files a place that lasts as long as the object.
 */
#include "tests/engine/audio/test_clips.h"

#include <cmath>
#include <fstream>
#include <numbers>
#include <random>
#include <stdexcept>

namespace engine::testing {

std::vector<int16_t> ToneSamples(double seconds, int rate, int channels, double toneHz, double amplitude) {
  // Rounding matters because the product can fall just short of a whole number: 0.29 * 100 gives
  // 28.999..., which a plain cast would cut to 28.
  const auto frames = static_cast<size_t>(std::llround(seconds * rate));
  std::vector<int16_t> samples(frames * static_cast<size_t>(channels));
  for (size_t i = 0; i < frames; ++i) {
    const double value = amplitude * std::sin(2.0 * std::numbers::pi * toneHz * static_cast<double>(i) / rate);
    // All channels get the same value. An amplitude above 1 would leave the 16-bit range.
    for (int c = 0; c < channels; ++c) samples[i * channels + c] = static_cast<int16_t>(value * 32767.0);
  }
  return samples;
}

std::shared_ptr<AudioClip> ToneClip(const std::string& name, double seconds, int rate, int channels) {
  return AudioClip::Create(name, channels, rate, ToneSamples(seconds, rate, channels));
}

namespace {
void Put32(std::ofstream& out, uint32_t v) {
  const char bytes[4] = {char(v & 0xff), char((v >> 8) & 0xff), char((v >> 16) & 0xff), char((v >> 24) & 0xff)};
  out.write(bytes, 4);
}
void Put16(std::ofstream& out, uint16_t v) {
  const char bytes[2] = {char(v & 0xff), char((v >> 8) & 0xff)};
  out.write(bytes, 2);
}
}  // namespace

void WriteWav(const std::filesystem::path& path, int channels, int rate, const std::vector<int16_t>& samples) {
  std::ofstream out(path, std::ios::binary);
  if (!out) throw std::runtime_error("cannot write " + path.string());
  const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
  out.write("RIFF", 4);
  // The RIFF size counts what follows this field: 4 bytes for "WAVE", 24 for the format chunk and
  // 8 for the data chunk's header, then the samples.
  Put32(out, 36 + dataBytes);
  out.write("WAVEfmt ", 8);
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, static_cast<uint16_t>(channels));
  Put32(out, static_cast<uint32_t>(rate));
  Put32(out, static_cast<uint32_t>(rate * channels * 2));
  Put16(out, static_cast<uint16_t>(channels * 2));
  Put16(out, 16);
  out.write("data", 4);
  Put32(out, dataBytes);
  for (int16_t s : samples) Put16(out, static_cast<uint16_t>(s));
}

TempFolder::TempFolder() {
  std::random_device seed;
  _path = std::filesystem::temp_directory_path() / ("velka_audio_test_" + std::to_string(seed()));
  std::filesystem::create_directories(_path);
}

TempFolder::~TempFolder() {
  // With an error code, remove_all reports failure without throwing a filesystem error, which
  // would end the program if it left a destructor.
  std::error_code ignored;
  std::filesystem::remove_all(_path, ignored);
}

}  // namespace engine::testing
