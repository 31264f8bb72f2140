#include "engine/platform/xdg_open_launcher.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <thread>

#include "tests/engine/platform/temp_folder.h"

namespace engine {
namespace {

using test::ReadBytes;
using test::WriteBytes;

// A stand-in opener that says something on stdout and records its arguments, one per line.
class FakeOpener {
 public:
  FakeOpener() {
    WriteBytes(Program(),
               "#!/bin/sh\n"
               "echo 'opener output that must not reach our stdout'\n"
               "printf '%s\\n' \"$#\" \"$@\" > \"$0.args.tmp\"\n"
               "mv \"$0.args.tmp\" \"$0.args\"\n");
    ::chmod(Program().c_str(), 0755);
  }
  std::filesystem::path Program() const { return _folder / "fake-opener"; }
  // The recorded arguments, waiting up to 10 s for the opener to run.
  std::string WaitForArguments() const {
    std::filesystem::path args = Program().string() + ".args";
    for (int i = 0; i < 1000 && !std::filesystem::exists(args); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return ReadBytes(args);
  }
  const test::TempFolder& Folder() const { return _folder; }

 private:
  test::TempFolder _folder;
};

TEST(XdgOpenLauncher, PassesTheAddressAsOneArgumentUntouchedByAnyShell) {
  FakeOpener opener;
  std::string url = "https://example.com/?q=$(touch%20pwned);id&x='a'*";
  XdgOpenLauncher launcher(opener.Program().string());

  ::testing::internal::CaptureStdout();
  PlatformResult launched = launcher.Launch(url);
  std::string arguments = opener.WaitForArguments();
  std::string ourStdout = ::testing::internal::GetCapturedStdout();

  ASSERT_TRUE(launched.Ok()) << launched.Error;
  EXPECT_EQ(arguments, "1\n" + url + "\n");
  // Our stdout carries the automation protocol; the opener's chatter must not land there.
  EXPECT_EQ(ourStdout, "");
  EXPECT_FALSE(std::filesystem::exists(opener.Folder() / "pwned"));
  // The opener was handed over, not left as our zombie child.
  EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
}

TEST(XdgOpenLauncher, AnOpenerThatCannotStartIsAFailureWithTheReason) {
  test::TempFolder folder;
  WriteBytes(folder / "not-a-program", "\x01\x02garbage");
  ::chmod((folder / "not-a-program").c_str(), 0755);
  WriteBytes(folder / "not-executable", "#!/bin/sh\n");
  ::chmod((folder / "not-executable").c_str(), 0644);
  const std::pair<std::string, const char*> cases[] = {
      {(folder / "missing").string(), "was not found"},
      {(folder / "not-executable").string(), "was not found"},
      {(folder / "not-a-program").string(), "Exec format error"},
      {"velka-no-such-opener", "was not found"},
  };
  for (const auto& [program, reason] : cases) {
    PlatformResult launched = XdgOpenLauncher(program).Launch("https://example.com/");
    EXPECT_FALSE(launched.Ok()) << program;
    EXPECT_NE(launched.Error.find(reason), std::string::npos) << program << ": " << launched.Error;
  }
}

}  // namespace
}  // namespace engine
