#pragma once
// The layer table of a game: 32 layer names, which pairs of layers collide, and the tag list. The
// shipped table is assets/settings/layers.json; Default() is the same table in code, used when no file
// is loaded (tests, tools).
//
// File format:
//   {
//     "layers": [{"index": 0, "name": "Default"}, ...],     // unnamed layers may be left out
//     "tags": ["Untagged", "Player", ...],
//     "ignoredPairs": [["HeldItem", "*"], ["Player", "Item"], ...]   // "*" = every layer
//   }
// Layers 0..5 are fixed (Default, TransparentFX, IgnoreRaycast, HeldItem, Water, UI): a file may list
// them but not rename them. Every pair not listed collides.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class LayerSettings {
 public:
  static constexpr int COUNT = 32;

  // Fixed layer names only, every pair colliding, tag "Untagged" only.
  LayerSettings();
  // The game's table, identical to the shipped assets/settings/layers.json.
  static LayerSettings Default();

  // Empty for an unnamed layer or an index outside 0..31.
  const std::string& LayerName(int layer) const;
  // -1 when no layer has this name.
  int NameToLayer(std::string_view name) const;
  void SetLayerName(int layer, std::string name);

  // Symmetric. Indices outside 0..31 never collide.
  bool Collides(int a, int b) const;
  void SetCollides(int a, int b, bool collides);
  // Bit mask of the layers that `layer` collides with.
  uint32_t CollisionMask(int layer) const;

  const std::vector<std::string>& Tags() const { return _tags; }
  void SetTags(std::vector<std::string> tags) { _tags = std::move(tags); }

  friend bool operator==(const LayerSettings&, const LayerSettings&) = default;

 private:
  std::array<std::string, COUNT> _names;
  std::array<uint32_t, COUNT> _collisionMasks;
  std::vector<std::string> _tags;
};

struct LayerSettingsResult {
  LayerSettings Settings;  // the loaded table; LayerSettings::Default() when loading failed
  std::string Error;       // empty on success; else names the source and says what to fix

  bool Ok() const { return Error.empty(); }
};

LayerSettingsResult LoadLayerSettings(const std::filesystem::path& file);
// `sourceName` is used in error messages in place of a file name.
LayerSettingsResult ParseLayerSettings(std::string_view json, std::string_view sourceName);

}  // namespace engine
