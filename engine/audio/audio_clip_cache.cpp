/*
 * Maps normalized asset paths to shared clips and decodes a file only on a miss. Both Load
 * overloads end in the same code, where an empty `file` means the path is looked up under the
 * assets root.
 */
#include "engine/audio/audio_clip_cache.h"

#include "engine/platform/asset_paths.h"

namespace engine {

AudioClipCache::AudioClipCache(std::filesystem::path assetsRoot) : _assetsRoot(std::move(assetsRoot)) {}

std::string AudioClipCache::NormalizeAssetPath(std::string_view assetPath) { return AssetPaths::Normalize(assetPath); }

AudioClipLoadResult AudioClipCache::Load(std::string_view assetPath) { return Load(assetPath, {}); }

AudioClipLoadResult AudioClipCache::Load(std::string_view assetPath, const std::filesystem::path& file) {
  const std::string key = NormalizeAssetPath(assetPath);
  if (key.empty()) {
    return {nullptr, "audio clip '" + std::string(assetPath) +
                         "': not an asset path; use a path under assets/, such as audio/click.wav"};
  }
  // A hit returns before `file` is looked at, so the first successful load decides which file a
  // key stands for.
  if (auto found = _clips.find(key); found != _clips.end()) return {found->second, {}};
  AudioClipLoadResult result = AudioClip::Load(file.empty() ? _assetsRoot / key : file);
  if (result.Ok()) {
    // The normalized key is stored, not the caller's spelling, so the clip reports the path the
    // cache knows it by.
    result.Clip->_assetPath = key;
    _clips.emplace(key, result.Clip);
  }
  return result;
}

std::shared_ptr<AudioClip> AudioClipCache::Find(std::string_view assetPath) const {
  const auto found = _clips.find(NormalizeAssetPath(assetPath));
  return found == _clips.end() ? nullptr : found->second;
}

}  // namespace engine
