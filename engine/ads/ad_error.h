#pragma once
// Why a load or a show failed, as the failed-to-load and failed-to-show events report it.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class AdErrorCode {
  NoFill,          // the network had no ad for this block right now
  Network,         // the network could not be reached
  Internal,        // the network failed on its side
  InvalidRequest,  // the block identifier is unknown or of another format
  NotLoaded,       // show was called while no ad was loaded
  AlreadyShowing,  // another full-screen ad is on screen
};

struct AdError {
  AdErrorCode Code = AdErrorCode::Internal;
  std::string Message;  // readable, for the log
};

// "no_fill", "network", "internal", "invalid_request", "not_loaded", "already_showing".
std::string_view AdErrorCodeName(AdErrorCode code);
// The code of a name above; none for any other text.
std::optional<AdErrorCode> FindAdErrorCode(std::string_view name);
// "no_fill (the message)", for the log.
std::string DescribeAdError(const AdError& error);

}  // namespace engine
