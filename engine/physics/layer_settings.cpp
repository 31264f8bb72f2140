/*
 * Keeps the layer names, the tags and a collision table with one 32-bit mask per layer. The
 * constructor sets up a base where all pairs collide, and Default builds the game's table on it
 * through the public setters. Setters ignore a layer index out of range, and getters answer it
 * with a fallback.
 */
#include "engine/physics/layer_settings.h"

namespace engine {
namespace {

// LayerName returns a reference, so its fallback needs a string that outlives the call.
const std::string NO_NAME;

bool InRange(int layer) { return layer >= 0 && layer < LayerSettings::COUNT; }

}  // namespace

LayerSettings::LayerSettings() {
  _names[0] = "Default";
  _names[1] = "TransparentFX";
  _names[2] = "IgnoreRaycast";
  _names[3] = "HeldItem";
  _names[4] = "Water";
  _names[5] = "UI";
  _collisionMasks.fill(~0u);
  _tags = {"Untagged"};
}

LayerSettings LayerSettings::Default() {
  LayerSettings settings;
  settings.SetLayerName(8, "Player");
  settings.SetLayerName(9, "Enemy");
  settings.SetLayerName(10, "Interactive");
  settings.SetLayerName(11, "Door");
  settings.SetLayerName(12, "Ground");
  settings.SetLayerName(13, "Item");
  settings.SetLayerName(14, "Trigger");
  // A carried item and the screen interface never touch the world.
  for (int layer = 0; layer < COUNT; ++layer) {
    settings.SetCollides(3, layer, false);
    settings.SetCollides(5, layer, false);
  }
  settings.SetTags({"Untagged", "Player", "Velka", "Dornak", "MainCamera", "Respawn", "Finish", "EditorOnly",
                    "GameController"});
  return settings;
}

const std::string& LayerSettings::LayerName(int layer) const {
  return InRange(layer) ? _names[static_cast<size_t>(layer)] : NO_NAME;
}

int LayerSettings::NameToLayer(std::string_view name) const {
  // Unnamed layers hold empty strings, so without this test an empty name would match the first of
  // them, layer 6 in the base table.
  if (name.empty()) return -1;
  for (int layer = 0; layer < COUNT; ++layer) {
    if (_names[static_cast<size_t>(layer)] == name) return layer;
  }
  return -1;
}

void LayerSettings::SetLayerName(int layer, std::string name) {
  if (InRange(layer)) _names[static_cast<size_t>(layer)] = std::move(name);
}

bool LayerSettings::Collides(int a, int b) const {
  return InRange(a) && InRange(b) && (_collisionMasks[static_cast<size_t>(a)] & (1u << b)) != 0;
}

void LayerSettings::SetCollides(int a, int b, bool collides) {
  if (!InRange(a) || !InRange(b)) return;
  // Both masks change together to keep the table symmetric: SetCollides(3, 8, false) clears bit 8
  // in mask 3 and bit 3 in mask 8.
  auto& maskA = _collisionMasks[static_cast<size_t>(a)];
  auto& maskB = _collisionMasks[static_cast<size_t>(b)];
  if (collides) {
    maskA |= 1u << b;
    maskB |= 1u << a;
  } else {
    maskA &= ~(1u << b);
    maskB &= ~(1u << a);
  }
}

uint32_t LayerSettings::CollisionMask(int layer) const {
  return InRange(layer) ? _collisionMasks[static_cast<size_t>(layer)] : 0u;
}

}  // namespace engine
