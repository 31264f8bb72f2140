#pragma once
// Layer masks for queries: bit `1 << layer` selects a layer, 32 layers.
#include <cstdint>

#include "engine/core/layers.h"

namespace engine {

inline constexpr uint32_t LAYER_MASK_ALL = ~0u;
// Ray casts skip IgnoreRaycast and HeldItem, so a carried item never blocks a ray from the camera.
inline constexpr uint32_t LAYER_MASK_DEFAULT_RAYCAST =
    ~((1u << Layers::IGNORE_RAYCAST) | (1u << Layers::HELD_ITEM));

inline constexpr uint32_t LayerBit(int layer) {
  return (layer >= 0 && layer < Layers::COUNT) ? (1u << layer) : 0u;
}

}  // namespace engine
