#pragma once
// Which addresses the game may hand to the desktop to open: absolute http/https URLs only, so
// an address from data or from the web page can never open a local file, run a `javascript:`
// or custom-scheme handler, or smuggle an option to the opener.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

inline constexpr size_t OPENABLE_URL_MAX_BYTES = 2048;

// Empty when `url` may be opened; else why not. Accepted: "http://" or "https://" (scheme in any
// case), a non-empty host (name, IPv4 or [IPv6]) with an optional numeric port, then any path,
// query and fragment. Every byte must be a URL character of RFC 3986 (other bytes must be
// %-encoded, and each '%' starts a valid %XX). Refused as well: user names or passwords before
// the host, and URLs over OPENABLE_URL_MAX_BYTES.
std::string CheckOpenableUrl(std::string_view url);

}  // namespace engine
