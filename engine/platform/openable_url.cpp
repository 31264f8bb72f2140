/*
 * Decides whether an address may be opened, returning an empty string for yes and a reason for no.
 * CheckOpenableUrl first checks the length and every byte, then the scheme, and hands the part
 * between the scheme and the path to CheckHostAndPort. The order matters, because the host check
 * accepts '%' on the strength of the earlier escape check.
 */
#include "engine/platform/openable_url.h"

namespace engine {
namespace {

bool IsAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHex(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// RFC 3986 unreserved, gen-delims and sub-delims; '%' is checked separately.
bool IsUrlByte(char c) {
  if (IsAlpha(c) || IsDigit(c)) return true;
  for (char allowed : std::string_view("-._~:/?#[]@!$&'()*+,;=")) {
    if (c == allowed) return true;
  }
  return false;
}

// Only `text` is lowered, so `prefix` must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

std::string CheckHostAndPort(std::string_view authority) {
  if (authority.empty()) return "it has no host";
  if (authority.find('@') != std::string_view::npos) return "it carries a user name or password before the host";
  std::string_view host = authority;
  std::string_view port;
  // Bracketed hosts are split first because their own colons would be taken for the port
  // separator. "[::1]:8080" has its ']' at index 4, giving host "::1", rest ":8080" and port
  // "8080".
  if (authority.front() == '[') {
    size_t close = authority.find(']');
    if (close == std::string_view::npos) return "its IPv6 host has no closing ']'";
    host = authority.substr(1, close - 1);
    std::string_view rest = authority.substr(close + 1);
    if (!rest.empty() && rest.front() != ':') return "unexpected text after the IPv6 host";
    if (!rest.empty()) port = rest.substr(1);
    if (host.empty()) return "it has no host";
    for (char c : host) {
      if (!IsHex(c) && c != ':' && c != '.') return "its IPv6 host is not an address";
    }
    if (!rest.empty() && port.empty()) return "its port is empty";
  } else {
    // The first colon splits, so in "host:1:2" the port is "1:2" and fails the digit test below.
    size_t colon = authority.find(':');
    if (colon != std::string_view::npos) {
      host = authority.substr(0, colon);
      port = authority.substr(colon + 1);
      if (port.empty()) return "its port is empty";
    }
    if (host.empty()) return "it has no host";
    for (char c : host) {
      if (!IsAlpha(c) && !IsDigit(c) && c != '-' && c != '.' && c != '%' && c != '_') {
        return "its host has a character that is not allowed in a host name";
      }
    }
  }
  // Without a port the loop does not run. Stopping as soon as the value passes 65535 keeps it from
  // overflowing on a long run of digits.
  long value = 0;
  for (char c : port) {
    if (!IsDigit(c)) return "its port is not a number";
    value = value * 10 + (c - '0');
    if (value > 65535) return "its port is over 65535";
  }
  return {};
}

}  // namespace

std::string CheckOpenableUrl(std::string_view url) {
  if (url.empty()) return "the address is empty";
  if (url.size() > OPENABLE_URL_MAX_BYTES) {
    return "the address is longer than " + std::to_string(OPENABLE_URL_MAX_BYTES) + " bytes";
  }
  for (size_t i = 0; i < url.size(); ++i) {
    char c = url[i];
    if (c == '%') {
      // Both digits must lie inside the text: for "%4" at the end, i + 2 equals the size and the
      // address is refused.
      if (i + 2 >= url.size() || !IsHex(url[i + 1]) || !IsHex(url[i + 2])) {
        return "a '%' is not followed by two hex digits";
      }
      i += 2;
    } else if (!IsUrlByte(c)) {
      return "it contains a byte that must be %-encoded (spaces, quotes, control or non-ASCII characters)";
    }
  }
  size_t schemeLength = 0;
  if (StartsWithNoCase(url, "https://")) schemeLength = 8;
  else if (StartsWithNoCase(url, "http://")) schemeLength = 7;
  else return "only absolute http:// and https:// addresses are opened";

  std::string_view rest = url.substr(schemeLength);
  // The authority ends at the first '/', '?' or '#', so "host:80/a?b" gives "host:80". With none
  // of them, find_first_of returns npos and substr takes the rest. An '@' later in the path is
  // therefore allowed.
  std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  return CheckHostAndPort(authority);
}

}  // namespace engine
