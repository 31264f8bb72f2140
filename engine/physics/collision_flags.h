#pragma once
// Where a character mover touched something during its last move.
#include <cstdint>

namespace engine {

enum class CollisionFlags : uint8_t {
  None = 0,
  Sides = 1 << 0,  // a wall, a steep slope or an obstacle higher than the step offset
  Above = 1 << 1,  // a ceiling, while moving up
  Below = 1 << 2   // the ground
};

constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
  return static_cast<CollisionFlags>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
constexpr CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) { return a = a | b; }
constexpr bool HasFlag(CollisionFlags flags, CollisionFlags flag) {
  return (static_cast<uint8_t>(flags) & static_cast<uint8_t>(flag)) != 0;
}

}  // namespace engine
