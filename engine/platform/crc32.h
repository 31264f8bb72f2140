#pragma once
// CRC-32 (IEEE 802.3, the zlib/PNG polynomial) for detecting damaged files.
// Catches every single-bit error and every burst up to 32 bits; not a defence against tampering.
#include <cstdint>
#include <string_view>

namespace engine {

// CRC-32 of `bytes`; Crc32("123456789") == 0xCBF43926.
uint32_t Crc32(std::string_view bytes);

}  // namespace engine
