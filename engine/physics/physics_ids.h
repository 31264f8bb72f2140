#pragma once
// Handles to the objects of a PhysicsWorld. A handle is a slot index with a generation: once its
// object is destroyed the handle goes stale, and every world call given a stale or null handle is a
// defined no-op (setters do nothing, getters return the documented fallback). Handles never alias a
// later object that reuses the slot.
#include <cstdint>

namespace engine {

template <class Tag>
struct PhysicsId {
  uint32_t Index = 0;
  uint32_t Generation = 0;  // 0 for the null handle; live objects start at 1

  bool IsNull() const { return Generation == 0; }
  uint64_t Packed() const { return (static_cast<uint64_t>(Generation) << 32) | Index; }
  friend bool operator==(const PhysicsId&, const PhysicsId&) = default;
};

struct BodyTag;
struct ColliderTag;
struct MoverTag;
using BodyId = PhysicsId<BodyTag>;
using ColliderId = PhysicsId<ColliderTag>;
using MoverId = PhysicsId<MoverTag>;

}  // namespace engine
