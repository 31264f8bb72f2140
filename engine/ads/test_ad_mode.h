#pragma once
// How the local test-ad network answers, chosen in ads.json and overridden per run with
// `--ads MODE`.
#include <optional>
#include <string_view>

namespace engine {

enum class TestAdMode {
  Fill,    // loads fill after the load latency, at the configured fill rate
  NoFill,  // every load reports no fill after the load latency
  Fail,    // loads and/or shows fail, as the failures section of ads.json says
  Slow,    // loads fill after the slow latency (longer than the game waits)
};

// "fill", "nofill", "fail", "slow".
std::string_view TestAdModeName(TestAdMode mode);
// The mode of a name above; none for any other text.
std::optional<TestAdMode> FindTestAdMode(std::string_view name);
// The accepted names, for messages: "fill|nofill|fail|slow".
inline constexpr std::string_view TEST_AD_MODE_CHOICES = "fill|nofill|fail|slow";

}  // namespace engine
