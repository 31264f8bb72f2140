#pragma once
// AudioClip: decoded sound data (16-bit PCM, mono or stereo, any sample rate) with a name and a
// length. The sample data can be unloaded to save memory; the length, channels and rate stay,
// so playback timing never depends on whether the data is resident.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip;

struct AudioClipLoadResult {
  std::shared_ptr<AudioClip> Clip;  // null on failure
  // Names the file, the reason and how to fix it; empty on success.
  std::string Error;

  bool Ok() const { return Clip != nullptr; }
};

class AudioClip {
 public:
  static constexpr int MAX_CHANNELS = 2;

  // Decodes a WAV or OGG file. The clip's name is the file name without its extension.
  static AudioClipLoadResult Load(const std::filesystem::path& file);
  // A clip from samples made in code. channels 1 or 2, frequency in Hz > 0, samples interleaved,
  // their count a multiple of channels.
  static std::shared_ptr<AudioClip> Create(std::string name, int channels, int frequency,
                                           std::vector<int16_t> samples);

  const std::string& GetName() const { return _name; }
  // Seconds; kept after the data is unloaded.
  double Length() const { return _length; }
  int Channels() const { return _channels; }
  // Sample rate in Hz.
  int Frequency() const { return _frequency; }
  // Sample frames (one sample per channel each); kept after the data is unloaded.
  int64_t FrameCount() const { return _frameCount; }

  bool IsAudioDataLoaded() const { return _loaded; }
  // Interleaved samples; empty while unloaded.
  std::span<const int16_t> Samples() const { return _samples; }
  // Frees the samples; the length and format stay.
  void UnloadAudioData();
  // Decodes the file again after an unload. False (and a log line naming the file) when the file
  // is gone or changed format; a clip made in code cannot be reloaded once unloaded.
  bool LoadAudioData();

  // Process-unique; with DataVersion it tells a back end whether its copy of the data is current.
  uint64_t GetId() const { return _id; }
  // Changes each time new sample data is loaded.
  uint64_t DataVersion() const { return _dataVersion; }
  // The file the clip was decoded from; empty for a clip made in code.
  const std::filesystem::path& SourceFile() const { return _sourceFile; }
  // The asset path it was loaded by through a clip cache ("audio/click.wav"); empty otherwise.
  const std::string& GetAssetPath() const { return _assetPath; }

 private:
  friend class AudioClipCache;
  AudioClip() = default;
  void SetData(int channels, int frequency, std::vector<int16_t> samples);

  std::string _name;
  std::filesystem::path _sourceFile;
  std::string _assetPath;
  std::vector<int16_t> _samples;
  double _length = 0.0;
  int64_t _frameCount = 0;
  int _channels = 1;
  int _frequency = 0;
  bool _loaded = false;
  uint64_t _id = 0;
  uint64_t _dataVersion = 0;
};

}  // namespace engine
