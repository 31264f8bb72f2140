#include "engine/platform/application.h"

#include <gtest/gtest.h>

#include "engine/platform/openable_url.h"
#include "tests/engine/platform/log_capture.h"

namespace engine {
namespace {

class FailingLauncher final : public UrlLauncher {
 public:
  PlatformResult Launch(const std::string& url) override {
    return PlatformResult::Failure("cannot open " + url + ": no opener");
  }
};

TEST(ApplicationOpenUrl, OnlyAbsoluteWebAddressesReachTheLauncherVerbatim) {
  const char* accepted[] = {
      "https://example.com",
      "http://example.com/",
      "HTTPS://Example.COM/Path",
      "https://example.com:8443/a/b?q=1&r=two#top",
      "https://127.0.0.1/",
      "https://[::1]:8080/x",
      "https://play.example.com/store/apps/details?id=com.example.game",
      "https://example.com/%E2%9C%93",
      // Shell syntax is just text when no shell is involved.
      "https://example.com/?q=$(id);echo'x'&y=*",
  };
  test::LogCapture log;
  Application application;
  auto* recorder = new RecordingUrlLauncher;
  application.SetUrlLauncher(std::unique_ptr<UrlLauncher>(recorder));
  for (const char* url : accepted) EXPECT_TRUE(application.OpenURL(url)) << url;
  EXPECT_EQ(recorder->Requests(), std::vector<std::string>(std::begin(accepted), std::end(accepted)));
  EXPECT_FALSE(log.Any("WARN"));
}

TEST(ApplicationOpenUrl, EverythingElseIsRefusedWithALogLineAndNeverLaunched) {
  const std::pair<std::string, const char*> refused[] = {
      {"", "empty"},
      {"example.com", "only absolute http"},
      {"www.example.com/page", "only absolute http"},
      {"file:///etc/passwd", "only absolute http"},
      {"javascript:alert(1)", "only absolute http"},
      {"ftp://example.com/", "only absolute http"},
      {"mailto:someone@example.com", "only absolute http"},
      {"steam://run/1", "only absolute http"},
      {"http:example.com", "only absolute http"},
      {"//example.com", "only absolute http"},
      {"-https://example.com", "only absolute http"},
      {"https://", "no host"},
      {"https:///etc/passwd", "no host"},
      {"https://:443/", "no host"},
      {"https://example.com:/", "port is empty"},
      {"https://example.com:99999/", "over 65535"},
      {"https://example.com:http/", "not a number"},
      {"https://user:secret@example.com/", "user name or password"},
      {"https://example.com@evil.example/", "user name or password"},
      {"https://[::1/", "closing ']'"},
      {" https://example.com", "must be %-encoded"},
      {"https://exa mple.com", "must be %-encoded"},
      {"https://example.com/\n--new-window", "must be %-encoded"},
      {"https://example.com/`id`", "must be %-encoded"},
      {"https://example.com/\"quoted\"", "must be %-encoded"},
      {"https://example.com/a\\b", "must be %-encoded"},
      {"https://ex\xc3\xa4mple.com/", "must be %-encoded"},
      {std::string("https://example.com/\0x", 22), "must be %-encoded"},
      {"https://example.com/%zz", "two hex digits"},
      {"https://example.com/%4", "two hex digits"},
      {"https://example.com/" + std::string(OPENABLE_URL_MAX_BYTES, 'a'), "longer than"},
  };
  test::LogCapture log;
  Application application;
  auto* recorder = new RecordingUrlLauncher;
  application.SetUrlLauncher(std::unique_ptr<UrlLauncher>(recorder));
  for (const auto& [url, reason] : refused) {
    EXPECT_NE(CheckOpenableUrl(url).find(reason), std::string::npos) << url << " -> " << CheckOpenableUrl(url);
    log.Clear();
    EXPECT_FALSE(application.OpenURL(url)) << url;
    EXPECT_TRUE(log.Has("WARN", {"not opening", reason})) << url;
  }
  EXPECT_TRUE(recorder->Requests().empty());
}

TEST(ApplicationOpenUrl, ALauncherFailureIsLoggedAndReportedAsFailure) {
  test::LogCapture log;
  Application application;
  application.SetUrlLauncher(std::make_unique<FailingLauncher>());
  EXPECT_FALSE(application.OpenURL("https://example.com/"));
  EXPECT_TRUE(log.Has("ERROR", {"https://example.com/", "no opener"}));
}

TEST(Application, StartsWithTheDocumentedDefaults) {
  Application application;
  EXPECT_EQ(Application::ProductName(), "Velka's House");
  EXPECT_EQ(application.TargetFrameRate(), -1);
  EXPECT_EQ(application.SleepTimeout(), Application::SYSTEM_SETTING);
  EXPECT_EQ(application.DisplayRefreshRate(), (RefreshRate{60, 1}));
  EXPECT_FALSE(application.IsQuitRequested());
  // Nothing real is opened until a frontend installs its launcher.
  EXPECT_NE(dynamic_cast<RecordingUrlLauncher*>(&application.GetUrlLauncher()), nullptr);
}

TEST(Application, RefreshRatesAreExactFractionsAndZeroPartsAreIgnored) {
  test::LogCapture log;
  Application application;
  application.SetDisplayRefreshRate({60000, 1001});
  EXPECT_NEAR(application.DisplayRefreshRate().Hz(), 59.94, 0.001);
  application.SetDisplayRefreshRate({144, 0});
  application.SetDisplayRefreshRate({0, 1});
  EXPECT_EQ(application.DisplayRefreshRate(), (RefreshRate{60000, 1001}));
  EXPECT_TRUE(log.Has("WARN", {"144/0", "ignored"}));
}

TEST(Application, ADestroyedCurrentInstanceIsNeverHandedOut) {
  Application& fallback = Application::Current();
  {
    Application engineApplication;
    Application::SetCurrent(&engineApplication);
    Application::Current().Quit();
    EXPECT_TRUE(engineApplication.IsQuitRequested());
  }
  EXPECT_EQ(&Application::Current(), &fallback);
  EXPECT_FALSE(fallback.IsQuitRequested());
}

}  // namespace
}  // namespace engine
