#pragma once
// Whether the internet could be reached, judged only from the machine's own routing state:
// a default route (IPv4 or IPv6) through an up, non-loopback interface. Nothing is ever sent,
// so a captive portal or a dead uplink still reads as reachable.
#include <filesystem>
#include <functional>
#include <string_view>

namespace engine {

enum class NetworkReachability {
  NotReachable = 0,
  // The only default routes go through mobile-broadband interfaces (ww*, rmnet*, ppp*).
  ReachableViaCarrierDataNetwork = 1,
  // Any other interface: Ethernet, Wi-Fi, tunnels.
  ReachableViaLocalAreaNetwork = 2,
};

// True when the interface is up and its link is not down.
using InterfaceUpTest = std::function<bool(std::string_view interfaceName)>;

// Decides from the texts of /proc/net/route and /proc/net/ipv6_route. Rejecting ("unreachable")
// routes and routes that are not up are ignored. Either text may be empty (no IPv6, no IPv4).
NetworkReachability ReachabilityFromRoutes(std::string_view ipv4Routes, std::string_view ipv6Routes,
                                           const InterfaceUpTest& interfaceUp);

// Reads `<proc>/net/route`, `<proc>/net/ipv6_route` and `<sys>/class/net/<name>/{flags,operstate}`.
// Interface names from the route tables are used in a path only when they are plain names.
NetworkReachability ReadNetworkReachability(const std::filesystem::path& proc = "/proc",
                                            const std::filesystem::path& sys = "/sys");

}  // namespace engine
