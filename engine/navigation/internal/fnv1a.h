#pragma once
// Fnv1a: a 64-bit FNV-1a hash over plain values, used to fingerprint bake input and to checksum
// cache files. Values are hashed by their bytes in little-endian order, so the result does not
// depend on how a struct is padded.
#include <bit>
#include <cstdint>
#include <span>

namespace engine::internal {

class Fnv1a {
 public:
  void AddBytes(std::span<const std::uint8_t> bytes) {
    for (std::uint8_t b : bytes) {
      _hash ^= b;
      _hash *= PRIME;
    }
  }
  void AddU32(std::uint32_t value) {
    for (int i = 0; i < 4; ++i) AddByte(static_cast<std::uint8_t>(value >> (8 * i)));
  }
  void AddU64(std::uint64_t value) {
    for (int i = 0; i < 8; ++i) AddByte(static_cast<std::uint8_t>(value >> (8 * i)));
  }
  void AddI32(std::int32_t value) { AddU32(static_cast<std::uint32_t>(value)); }
  void AddFloat(float value) { AddU32(std::bit_cast<std::uint32_t>(value)); }
  void AddBool(bool value) { AddByte(value ? 1 : 0); }

  std::uint64_t Value() const { return _hash; }

 private:
  static constexpr std::uint64_t OFFSET_BASIS = 0xcbf29ce484222325ull;
  static constexpr std::uint64_t PRIME = 0x100000001b3ull;

  void AddByte(std::uint8_t b) {
    _hash ^= b;
    _hash *= PRIME;
  }

  std::uint64_t _hash = OFFSET_BASIS;
};

}  // namespace engine::internal
