#pragma once
// AudioClipCache: decodes each clip once and hands out the shared clip afterwards. Keys are asset
// paths relative to the assets folder ("audio/door_creak_open.wav"); a leading "assets/" is
// accepted and ignored, so "assets/audio/door_creak_open.wav" names the same clip.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/audio/audio_clip.h"

namespace engine {

class AudioClipCache {
 public:
  // assetsRoot: the folder that holds audio/, scenes/, ... (the repository's assets/).
  explicit AudioClipCache(std::filesystem::path assetsRoot);

  // The cached clip, or decodes it. Failures are not cached, so a fixed file loads on the next try.
  // Paths that are absolute or leave the assets folder are refused.
  AudioClipLoadResult Load(std::string_view assetPath);
  // The same, decoding `file` when the clip is not cached yet: for callers that resolved the asset
  // path against another assets folder (the scene loader).
  AudioClipLoadResult Load(std::string_view assetPath, const std::filesystem::path& file);
  // The cached clip or null; never touches the disk.
  std::shared_ptr<AudioClip> Find(std::string_view assetPath) const;
  // Drops the cache's references; clips still held by sources stay alive.
  void Clear() { _clips.clear(); }
  size_t Count() const { return _clips.size(); }
  const std::filesystem::path& AssetsRoot() const { return _assetsRoot; }

  // The cache key for an asset path: the one canonical form every asset lookup uses
  // (AssetPaths::Normalize); empty when the path is refused.
  static std::string NormalizeAssetPath(std::string_view assetPath);

 private:
  std::filesystem::path _assetsRoot;
  std::unordered_map<std::string, std::shared_ptr<AudioClip>> _clips;
};

}  // namespace engine
