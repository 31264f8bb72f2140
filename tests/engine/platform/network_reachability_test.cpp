#include "engine/platform/network_reachability.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/engine/platform/temp_folder.h"

namespace engine {
namespace {

constexpr const char* IPV4_HEADER =
    "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";

std::string Ipv4Route(const std::string& iface, const char* destination, const char* flags, const char* mask) {
  return iface + "\t" + destination + "\t010200C0\t" + flags + "\t0\t0\t0\t" + mask + "\t0\t0\t0\n";
}

std::string Ipv6Route(const std::string& iface, const char* destination, const char* prefix, const char* flags) {
  return std::string(destination) + " " + prefix +
         " 00000000000000000000000000000000 00 fd000000000000000000000000000001 00000400 00000002 00000000 " +
         flags + "     " + iface + "\n";
}

std::string Default4(const std::string& iface, const char* flags = "0003") {
  return Ipv4Route(iface, "00000000", flags, "00000000");
}

constexpr const char* ZERO6 = "00000000000000000000000000000000";

TEST(NetworkReachability, NeedsADefaultRouteThroughAnUpInterfaceOtherThanLoopback) {
  using R = NetworkReachability;
  std::set<std::string> up{"eth0", "wlan0", "wwan0", "lo", "tun0"};
  struct Case {
    const char* Name;
    std::string Ipv4;
    std::string Ipv6;
    R Expected;
  };
  const std::string h = IPV4_HEADER;
  const Case cases[] = {
      {"IPv4 default via ethernet", h + Default4("eth0"), "", R::ReachableViaLocalAreaNetwork},
      {"only the local subnet", h + Ipv4Route("eth0", "000200C0", "0001", "00FFFFFF"), "", R::NotReachable},
      {"default route not up", h + Default4("eth0", "0002"), "", R::NotReachable},
      {"rejecting default route", h + Default4("eth0", "0201"), "", R::NotReachable},
      {"default via a down interface", h + Default4("eth1"), "", R::NotReachable},
      {"default via loopback", h + Default4("lo"), "", R::NotReachable},
      {"zero destination with a mask", h + Ipv4Route("eth0", "00000000", "0003", "000000FF"), "", R::NotReachable},
      {"mobile broadband only", h + Default4("wwan0"), "", R::ReachableViaCarrierDataNetwork},
      {"broadband and wi-fi", h + Default4("wwan0") + Default4("wlan0"), "", R::ReachableViaLocalAreaNetwork},
      {"IPv6 only", h, Ipv6Route("tun0", ZERO6, "00", "00000003"), R::ReachableViaLocalAreaNetwork},
      {"IPv6 loopback unreachable route", h, Ipv6Route("lo", ZERO6, "00", "00200200"), R::NotReachable},
      {"IPv6 rejecting route on ethernet", h, Ipv6Route("eth0", ZERO6, "00", "00000201"), R::NotReachable},
      {"IPv6 prefix route", h, Ipv6Route("eth0", "fd000000000000000000000000000000", "40", "00000001"), R::NotReachable},
      {"header only", h, "", R::NotReachable},
      {"nothing readable", "", "", R::NotReachable},
      {"garbage", "garbage\n\x01\x02 x y\n00000000\n", "zz zz zz\n", R::NotReachable},
      {"a default route in the header line is skipped", Default4("eth0"), "", R::NotReachable},
  };
  auto interfaceUp = [&up](std::string_view name) { return up.count(std::string(name)) != 0; };
  for (const Case& c : cases) {
    EXPECT_EQ(ReachabilityFromRoutes(c.Ipv4, c.Ipv6, interfaceUp), c.Expected) << c.Name;
  }
}

TEST(NetworkReachability, ReadsInterfaceStateFromSysfsAndNeverLeavesItsFolder) {
  test::TempFolder root;
  std::filesystem::path proc = root / "proc";
  std::filesystem::path sys = root / "sys";
  auto interface = [&sys](const std::string& name, const char* flags, const char* state) {
    test::WriteBytes(sys / "class" / "net" / name / "flags", std::string(flags) + "\n");
    test::WriteBytes(sys / "class" / "net" / name / "operstate", std::string(state) + "\n");
  };
  interface("eth0", "0x1003", "up");
  interface("eth1", "0x1002", "up");     // administratively down
  interface("eth2", "0x1003", "down");   // cable out
  interface("tun0", "0x1091", "unknown");
  // A lying route table naming a path: what it points at says "up", but must never be read.
  test::WriteBytes(root / "escape" / "flags", "0x1003\n");
  test::WriteBytes(root / "escape" / "operstate", "up\n");
  struct Case {
    const char* Iface;
    NetworkReachability Expected;
  };
  const Case cases[] = {
      {"eth0", NetworkReachability::ReachableViaLocalAreaNetwork},
      {"eth1", NetworkReachability::NotReachable},
      {"eth2", NetworkReachability::NotReachable},
      {"tun0", NetworkReachability::ReachableViaLocalAreaNetwork},
      {"missing0", NetworkReachability::NotReachable},
      {"../../../escape", NetworkReachability::NotReachable},
      {"..", NetworkReachability::NotReachable},
  };
  for (const Case& c : cases) {
    test::WriteBytes(proc / "net" / "route", std::string(IPV4_HEADER) + Default4(c.Iface));
    EXPECT_EQ(ReadNetworkReachability(proc, sys), c.Expected) << c.Iface;
  }
  EXPECT_EQ(ReadNetworkReachability(root / "no-proc", sys), NetworkReachability::NotReachable);
}

}  // namespace
}  // namespace engine
