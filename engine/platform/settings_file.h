#pragma once
// The on-disk form of the stored settings: a small text file a person can read.
//
//   # Velka's House settings, format 1
//   Ad=0
//   difficulty=2
//   lang=10
//   # crc32 1a2b3c4d
//
// One `key=value` line per entry, sorted by key, values 32-bit signed decimal. Bytes of a key
// outside printable ASCII, and '%', '=' and '#', are written as %XX, so every key is storable.
// The last line is the CRC-32 (lowercase hex) of every byte before it; a file that does not end
// with a valid checksum line is damaged (truncated, zero-filled, bit-flipped, hand-edited).
//
// Parsing is a pure function over bytes so that it can be fuzzed on its own.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace engine {

using SettingsValues = std::map<std::string, int32_t>;

// Files above this size are rejected unread as damaged: the real file is well under 1 KiB.
inline constexpr size_t SETTINGS_FILE_MAX_BYTES = 1 << 20;

struct SettingsFileParse {
  SettingsValues Values;
  // Empty when the bytes are a valid settings file; else what is wrong, e.g. "line 3: no '='".
  std::string Error;

  bool Ok() const { return Error.empty(); }
};

// Reads a settings file. On any fault Values is empty and Error says what was wrong.
SettingsFileParse ParseSettingsFile(std::string_view bytes);

// The file bytes for `values`; ParseSettingsFile(FormatSettingsFile(v)).Values == v for every v.
std::string FormatSettingsFile(const SettingsValues& values);

}  // namespace engine
