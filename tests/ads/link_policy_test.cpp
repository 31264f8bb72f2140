// The policy link opens only web addresses.
#include <gtest/gtest.h>

#include "ads/link_policy.h"
#include "tests/flow/flow_test_world.h"

namespace {

using flow_test::FlowTestWorld;

TEST(LinkPolicyTest, OnlyAbsoluteHttpAndHttpsAddressesAreOpened) {
  struct Case {
    const char* url;
    bool opened;
  };
  // A web scheme alone is not enough: the address with a space and the one with a user name and
  // password are refused although both begin with https.
  const Case cases[] = {
      {"https://example.com/privacy", true}, {"http://example.com/p?lang=en#top", true},
      {"file:///etc/passwd", false},         {"javascript:alert(1)", false},
      {"ftp://example.com/privacy", false},  {"/privacy.html", false},
      {"", false},                           {"https://example.com/a b", false},
      {"--help", false},                     {"https://user:pw@example.com/", false},
  };
  FlowTestWorld world;
  engine::SetLogToStderr(false);
  auto* link = world.engine->CreateObject("Link")->AddComponent<LinkPolicy>();
  // The reference cast throws if the world uses another launcher, so the test stops there.
  auto& launcher = dynamic_cast<engine::RecordingUrlLauncher&>(world.application.GetUrlLauncher());
  for (const Case& c : cases) {
    // The launcher keeps its requests across cases, so each case compares with the count before
    // its own call.
    size_t before = launcher.Requests().size();
    link->_policyUrl = c.url;
    link->GoToLink();
    EXPECT_EQ(launcher.Requests().size(), before + (c.opened ? 1 : 0)) << c.url;
    if (c.opened) {
      EXPECT_EQ(launcher.Requests().back(), c.url);
    }
  }
}

}  // namespace
