/*
 * Maps test ad modes to their text names and back through one table, so the two directions cannot
 * disagree.
 */
#include "engine/ads/test_ad_mode.h"

#include <array>
#include <utility>

namespace engine {
namespace {

constexpr std::array<std::pair<TestAdMode, std::string_view>, 4> MODE_NAMES{{
    {TestAdMode::Fill, "fill"},
    {TestAdMode::NoFill, "nofill"},
    {TestAdMode::Fail, "fail"},
    {TestAdMode::Slow, "slow"},
}};

}  // namespace

std::string_view TestAdModeName(TestAdMode mode) {
  for (const auto& [value, name] : MODE_NAMES) {
    if (value == mode) return name;
  }
  // Reached only by a value outside the table, such as one cast from an integer.
  return "fill";
}

std::optional<TestAdMode> FindTestAdMode(std::string_view name) {
  // The match is exact and case-sensitive: "Fill" finds nothing.
  for (const auto& [value, text] : MODE_NAMES) {
    if (text == name) return value;
  }
  return std::nullopt;
}

}  // namespace engine
