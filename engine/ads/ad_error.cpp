/*
 * Turns ad error codes into their log words and back, both through one table, so the two
 * directions agree.
 */
#include "engine/ads/ad_error.h"

#include <array>
#include <utility>

namespace engine {
namespace {

// The size is written out, so a new code needs its row here and a larger count.
constexpr std::array<std::pair<AdErrorCode, std::string_view>, 6> CODE_NAMES{{
    {AdErrorCode::NoFill, "no_fill"},
    {AdErrorCode::Network, "network"},
    {AdErrorCode::Internal, "internal"},
    {AdErrorCode::InvalidRequest, "invalid_request"},
    {AdErrorCode::NotLoaded, "not_loaded"},
    {AdErrorCode::AlreadyShowing, "already_showing"},
}};

}  // namespace

std::string_view AdErrorCodeName(AdErrorCode code) {
  for (const auto& [value, name] : CODE_NAMES) {
    if (value == code) return name;
  }
  // A code without a row reads as internal, whereas FindAdErrorCode returns none for an unknown
  // name.
  return "internal";
}

std::optional<AdErrorCode> FindAdErrorCode(std::string_view name) {
  for (const auto& [value, text] : CODE_NAMES) {
    if (text == name) return value;
  }
  return std::nullopt;
}

std::string DescribeAdError(const AdError& error) {
  std::string text(AdErrorCodeName(error.Code));
  if (!error.Message.empty()) text += " (" + error.Message + ")";
  return text;
}

}  // namespace engine
