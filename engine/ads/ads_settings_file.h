#pragma once
// Reads ads.json. A file that cannot be read or parsed gives the default settings; a field that
// is missing keeps its default; a field of the wrong type or out of range, or one the file should
// not have, is reported and keeps its default. Every problem names the file and the field and is
// also written to the engine log as an error.
//
// {
//   "blocks": { "banner": "...", "interstitial": "...", "rewarded": "..." },
//   "testNetwork": {
//     "mode": "fill|nofill|fail|slow", "fillRate": 0..1, "loadLatencySeconds": s,
//     "slowLoadLatencySeconds": s, "closeButtonDelaySeconds": s, "rewardWatchSeconds": s,
//     "reward": { "amount": n, "type": "..." },
//     "failures": { "loads": bool, "shows": bool, "error": "network|internal|no_fill|..." },
//     "seed": n
//   }
// }
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ads/ads_settings.h"

namespace engine {

class AdsSettingsFile {
 public:
  // Where the file lives, relative to the assets folder.
  static constexpr std::string_view RELATIVE_PATH = "settings/ads.json";

  struct Result {
    AdsSettings Settings;
    // Each: "<file>: <field>: what is wrong; what is used instead". Empty when the file was fine.
    std::vector<std::string> Problems;
    bool Ok() const { return Problems.empty(); }
  };

  static Result Load(const std::filesystem::path& path);
  // The same for text already read; fileName is used in the messages.
  static Result Parse(std::string_view text, std::string_view fileName);
};

}  // namespace engine
