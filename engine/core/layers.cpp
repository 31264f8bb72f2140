/*
 * Keeps layer names and tags in two process-wide tables, which start with built-in entries on
 * first use and are searched linearly. The setters change them in place without a lock, so they
 * must not run while another thread reads.
 */
#include "engine/core/layers.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {
std::array<std::string, Layers::COUNT>& Names() {
  static std::array<std::string, Layers::COUNT> names = [] {
    std::array<std::string, Layers::COUNT> n;
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "IgnoreRaycast";
    n[3] = "HeldItem";
    n[4] = "Water";
    n[5] = "UI";
    return n;
  }();
  return names;
}
std::vector<std::string>& TagList() {
  static std::vector<std::string> tags = {"Untagged", "Respawn", "Finish", "EditorOnly", "MainCamera", "Player",
                                          "GameController"};
  return tags;
}
}  // namespace

int Layers::NameToLayer(const std::string& name) {
  auto& names = Names();
  for (int i = 0; i < COUNT; ++i) {
    // Unnamed layers hold an empty string; without the first test, an empty name would match layer
    // 6 of the built-in table.
    if (!name.empty() && names[static_cast<size_t>(i)] == name) return i;
  }
  return -1;
}

std::string Layers::LayerToName(int layer) {
  if (layer < 0 || layer >= COUNT) return {};
  return Names()[static_cast<size_t>(layer)];
}

void Layers::SetLayerName(int layer, const std::string& name) {
  if (layer >= 0 && layer < COUNT) Names()[static_cast<size_t>(layer)] = name;
}

int Layers::GetMask(const std::vector<std::string>& names) {
  int mask = 0;
  for (const auto& name : names) {
    int layer = NameToLayer(name);
    // "TransparentFX" (1) and "Water" (4) give 2 | 16 = 18.
    if (layer >= 0) mask |= 1 << layer;
  }
  return mask;
}

const std::vector<std::string>& Layers::Tags() { return TagList(); }
// Replaces the whole list, so built-in tags survive only if passed in again.
void Layers::SetTags(std::vector<std::string> tags) { TagList() = std::move(tags); }
bool Layers::IsKnownTag(const std::string& tag) {
  const auto& tags = TagList();
  return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

}  // namespace engine
