/*
 * Folds the input into a 32-bit remainder one byte at a time, through a table built at compile
 * time.
 */
#include "engine/platform/crc32.h"

#include <array>

namespace engine {
namespace {

constexpr uint32_t POLYNOMIAL = 0xEDB88320u;

constexpr std::array<uint32_t, 256> MakeTable() {
  std::array<uint32_t, 256> table{};
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t c = i;
    // The polynomial is bit-reversed, so bits leave at the low end.
    for (int bit = 0; bit < 8; ++bit) c = (c & 1u) ? (POLYNOMIAL ^ (c >> 1)) : (c >> 1);
    table[i] = c;
  }
  return table;
}

constexpr std::array<uint32_t, 256> TABLE = MakeTable();

}  // namespace

uint32_t Crc32(std::string_view bytes) {
  // Starting from all ones makes leading zero bytes count; empty input gives 0.
  uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char byte : bytes) crc = TABLE[(crc ^ byte) & 0xFFu] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

}  // namespace engine
