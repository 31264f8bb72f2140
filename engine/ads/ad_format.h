#pragma once
// The three kinds of ad the game shows.
#include <string_view>

namespace engine {

enum class AdFormat { Banner, Interstitial, Rewarded };

// "banner", "interstitial", "rewarded": the word used in the log and in ads.json.
constexpr std::string_view AdFormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Banner: return "banner";
    case AdFormat::Interstitial: return "interstitial";
    case AdFormat::Rewarded: return "rewarded";
  }
  return "banner";
}

}  // namespace engine
