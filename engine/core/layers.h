#pragma once
// Layer and tag names. The table comes from assets/settings/layers.json (loaded by the physics
// module); until then the fixed layers below are known.
#include <string>
#include <vector>

namespace engine {

class Layers {
 public:
  static constexpr int DEFAULT = 0;
  static constexpr int IGNORE_RAYCAST = 2;
  static constexpr int HELD_ITEM = 3;
  static constexpr int UI = 5;
  static constexpr int COUNT = 32;

  // -1 when no layer has this name.
  static int NameToLayer(const std::string& name);
  // Empty for an unnamed layer.
  static std::string LayerToName(int layer);
  static void SetLayerName(int layer, const std::string& name);
  // Mask of the named layers; unknown names are skipped.
  static int GetMask(const std::vector<std::string>& names);

  static const std::vector<std::string>& Tags();
  static void SetTags(std::vector<std::string> tags);
  static bool IsKnownTag(const std::string& tag);
};

// A set of layers as a bit mask (bit = 1 << layer).
struct LayerMask {
  int value = 0;
  bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value & (1 << layer)) != 0; }
};

}  // namespace engine
