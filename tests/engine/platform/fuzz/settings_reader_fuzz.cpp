// libFuzzer target for the settings-file reader (built by scripts/fuzz-settings, not by CMake).
//
// Each input is read twice: as it is, which exercises the header and checksum checks, and as a
// body with its correct checksum appended, so that mutations also reach the entry parser (a
// random mutation almost never keeps a CRC valid). Whatever parses must survive a write and
// re-read unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/platform/crc32.h"
#include "engine/platform/settings_file.h"

namespace {

void CheckRoundTrip(const engine::SettingsFileParse& parsed) {
  if (!parsed.Ok()) {
    if (!parsed.Values.empty()) std::abort();
    return;
  }
  engine::SettingsFileParse again = engine::ParseSettingsFile(engine::FormatSettingsFile(parsed.Values));
  if (!again.Ok() || again.Values != parsed.Values) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  CheckRoundTrip(engine::ParseSettingsFile(bytes));

  std::string body(bytes);
  char checksum[32];
  std::snprintf(checksum, sizeof checksum, "# crc32 %08x\n", engine::Crc32(body));
  CheckRoundTrip(engine::ParseSettingsFile(body + checksum));
  return 0;
}
