/*
 * Classifies the machine's connectivity from its routing tables. ReadNetworkReachability loads the
 * kernel's texts and supplies a test that looks an interface up in sysfs; ReachabilityFromRoutes
 * parses the texts and touches no files itself, so it can be run on made-up tables. Both table
 * loops pass default routes to Consider, which records the kind of interface in one DefaultRoutes,
 * and the result is chosen after both tables are read.
 */
#include "engine/platform/network_reachability.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

// Route flags from <linux/route.h>, shared by the IPv4 and IPv6 tables.
constexpr unsigned long RTF_UP_FLAG = 0x0001;
constexpr unsigned long RTF_REJECT_FLAG = 0x0200;
// Interface flags from <net/if.h>.
constexpr unsigned long IFF_UP_FLAG = 0x1;
constexpr unsigned long IFF_LOOPBACK_FLAG = 0x8;
// Bounds how much ReadSmallFile keeps in memory: 1048576 bytes, or 256 full buffers.
constexpr size_t MAX_TABLE_BYTES = 1 << 20;

// Splits on runs of blanks and tabs, so column padding yields no empty fields. The views point
// into `line` and die when the next line is read.
std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  size_t pos = 0;
  while (pos < line.size()) {
    size_t start = line.find_first_not_of(" \t", pos);
    if (start == std::string_view::npos) break;
    size_t end = line.find_first_of(" \t", start);
    if (end == std::string_view::npos) end = line.size();
    fields.push_back(line.substr(start, end - start));
    pos = end;
  }
  return fields;
}

// The whole text must be hex digits: from_chars takes no "0x" prefix, and an empty text is an
// error.
bool ParseHex(std::string_view text, unsigned long& value) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
  return error == std::errc() && end == text.data() + text.size();
}

// An IPv6 address is 32 hex digits, too long for ParseHex to hold in an unsigned long, so it is
// tested as text.
bool IsAllZero(std::string_view hex) { return !hex.empty() && hex.find_first_not_of('0') == std::string_view::npos; }

bool IsCarrierInterface(std::string_view name) {
  return name.starts_with("ww") || name.starts_with("rmnet") || name.starts_with("ppp");
}

struct DefaultRoutes {
  bool Lan = false;
  bool Carrier = false;
};

void Consider(std::string_view iface, unsigned long flags, const InterfaceUpTest& interfaceUp, DefaultRoutes& found) {
  // The route's own flags are checked first, so the interface test, which may read files, runs
  // only for usable routes. Flags 0003 pass, since bit 0x1 is set and 0x200 is not.
  if (!(flags & RTF_UP_FLAG) || (flags & RTF_REJECT_FLAG) || iface == "lo") return;
  if (!interfaceUp(iface)) return;
  (IsCarrierInterface(iface) ? found.Carrier : found.Lan) = true;
}

// Reads until the end instead of asking for a size, as files under /proc report none. A file that
// cannot be opened gives an empty text, which callers treat as no routes or an interface that is
// not up.
std::string ReadSmallFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::string text;
  char buffer[4096];
  while (file && text.size() < MAX_TABLE_BYTES) {
    file.read(buffer, sizeof buffer);
    // gcount matters for the last block, which is usually shorter than the buffer.
    text.append(buffer, static_cast<size_t>(file.gcount()));
  }
  return text;
}

std::string Trimmed(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

// Kernel interface names: 1 to 15 bytes, no '/', not "." or "..".
bool IsPlainInterfaceName(std::string_view name) {
  if (name.empty() || name.size() > 15 || name == "." || name == "..") return false;
  for (char c : name) {
    if (c == '/' || c == '\0' || static_cast<unsigned char>(c) <= 0x20) return false;
  }
  return true;
}

}  // namespace

NetworkReachability ReachabilityFromRoutes(std::string_view ipv4Routes, std::string_view ipv6Routes,
                                           const InterfaceUpTest& interfaceUp) {
  DefaultRoutes found;
  // IPv4: "Iface Destination Gateway Flags RefCnt Use Metric Mask ..." after a header line.
  std::istringstream ipv4{std::string(ipv4Routes)};
  std::string line;
  bool header = true;
  while (std::getline(ipv4, line)) {
    // exchange returns true just once, which skips the header line.
    if (std::exchange(header, false)) continue;
    std::vector<std::string_view> f = Fields(line);
    unsigned long destination = 0, flags = 0, mask = 0;
    if (f.size() < 8 || !ParseHex(f[1], destination) || !ParseHex(f[3], flags) || !ParseHex(f[7], mask)) continue;
    if (destination == 0 && mask == 0) Consider(f[0], flags, interfaceUp, found);
  }
  // IPv6: "dest plen src splen nexthop metric refcnt use flags iface", no header.
  std::istringstream ipv6{std::string(ipv6Routes)};
  while (std::getline(ipv6, line)) {
    std::vector<std::string_view> f = Fields(line);
    unsigned long prefix = 0, flags = 0;
    if (f.size() < 10 || !ParseHex(f[1], prefix) || !ParseHex(f[8], flags)) continue;
    if (IsAllZero(f[0]) && prefix == 0) Consider(f[9], flags, interfaceUp, found);
  }
  // A local network wins over a carrier whenever both have a usable default route; route metrics
  // are not compared.
  if (found.Lan) return NetworkReachability::ReachableViaLocalAreaNetwork;
  if (found.Carrier) return NetworkReachability::ReachableViaCarrierDataNetwork;
  return NetworkReachability::NotReachable;
}

NetworkReachability ReadNetworkReachability(const std::filesystem::path& proc, const std::filesystem::path& sys) {
  // sysfs flags carry the administrative state; whether a link is up is only in operstate
  // ("unknown" for tunnels and other interfaces without a carrier notion).
  InterfaceUpTest interfaceUp = [&sys](std::string_view name) {
    // The name becomes part of a path below, so one that could step to another folder is turned
    // away first.
    if (!IsPlainInterfaceName(name)) return false;
    std::filesystem::path folder = sys / "class" / "net" / std::string(name);
    std::string text = Trimmed(ReadSmallFile(folder / "flags"));
    if (text.starts_with("0x")) text.erase(0, 2);
    unsigned long flags = 0;
    // "0x1003" becomes 1003 after the prefix is cut: bit 0x1 is set and 0x8 is clear, so the
    // interface goes on to the operstate test. An empty text fails to parse and counts as down.
    if (!ParseHex(text, flags) || !(flags & IFF_UP_FLAG) || (flags & IFF_LOOPBACK_FLAG)) return false;
    std::string state = Trimmed(ReadSmallFile(folder / "operstate"));
    return state == "up" || state == "unknown";
  };
  return ReachabilityFromRoutes(ReadSmallFile(proc / "net" / "route"), ReadSmallFile(proc / "net" / "ipv6_route"),
                                interfaceUp);
}

}  // namespace engine
