// Saving where the disk says no: the error is logged and returned, and the file that was
// there before stays exactly as it was.
#include <gtest/gtest.h>
#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/platform/stored_settings.h"
#include "tests/engine/platform/child_process.h"
#include "tests/engine/platform/log_capture.h"
#include "tests/engine/platform/temp_folder.h"

namespace engine {
namespace {

using test::ReadBytes;
using test::WriteBytes;

constexpr int SKIPPED = 77;
constexpr uid_t NOBODY = 65534;

// In a child process: root ignores folder permissions, so root becomes nobody first.
bool DropRootForPermissionChecks() {
  if (::geteuid() != 0) return true;
  return ::setgroups(0, nullptr) == 0 && ::setgid(NOBODY) == 0 && ::setuid(NOBODY) == 0 && ::geteuid() == NOBODY;
}

// For the child's checks: an error line since the child started that has every fragment.
bool LogHas(const std::vector<std::string>& fragments) {
  for (const std::string& line : DrainLogBuffer()) {
    bool all = line.rfind("ERROR ", 0) == 0;
    for (const std::string& fragment : fragments) all = all && line.find(fragment) != std::string::npos;
    if (all) return true;
  }
  return false;
}

class StoredSettingsFailureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(_prefs);
    WriteBytes(_prefs / "settings", _old);
  }
  // Nothing but the old file: no temporary left, no copy made.
  void ExpectOldFileUntouched() {
    EXPECT_EQ(ReadBytes(_prefs / "settings"), _old);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(_prefs)) names.push_back(entry.path().filename());
    EXPECT_EQ(names, std::vector<std::string>{"settings"});
  }

  test::TempFolder _folder;
  std::filesystem::path _prefs = _folder / "prefs";
  std::string _old = FormatSettingsFile({{"Ad", 0}, {"lang", 10}});
  test::LogCapture _log;
};

TEST_F(StoredSettingsFailureTest, AFullDiskKeepsTheOldFileAndTheChangesPending) {
  // A file-size limit makes every write past a few bytes fail as a full disk would.
  int code = test::RunInChildProcess([this] {
    ::signal(SIGXFSZ, SIG_IGN);
    StoredSettings settings(_prefs);
    if (settings.GetInt("lang") != 10) return 1;
    struct rlimit limit {};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = 16;
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return SKIPPED;
    settings.SetInt("lang", 30);
    PlatformResult saved = settings.Save();
    if (saved.Ok()) return 2;
    if (saved.Error.find((_prefs / "settings.tmp-").string()) == std::string::npos) return 3;
    if (!LogHas({"could not save settings", "previous file is kept"})) return 4;
    if (!settings.HasUnsavedChanges() || settings.GetInt("lang") != 30) return 5;
    return 0;
  });
  if (code == SKIPPED) GTEST_SKIP() << "cannot lower the file-size limit here";
  EXPECT_EQ(code, 0);
  ExpectOldFileUntouched();
}

TEST_F(StoredSettingsFailureTest, AReadOnlyFolderKeepsTheOldFile) {
  ASSERT_EQ(::chmod(_prefs.c_str(), 0555), 0);
  int code = test::RunInChildProcess([this] {
    if (!DropRootForPermissionChecks()) return SKIPPED;
    StoredSettings settings(_prefs);
    if (settings.GetInt("lang") != 10) return 1;
    settings.SetInt("lang", 30);
    PlatformResult saved = settings.Save();
    if (saved.Ok()) return 2;
    if (saved.Error.find("Permission denied") == std::string::npos) return 3;
    if (!LogHas({"could not save settings", _prefs.string(), "previous file is kept"})) return 4;
    return 0;
  });
  if (code == SKIPPED) GTEST_SKIP() << "running as root and cannot switch to an unprivileged user";
  EXPECT_EQ(code, 0);
  ExpectOldFileUntouched();
}

TEST_F(StoredSettingsFailureTest, ADamagedFileThatCannotBeSetAsideIsNeverOverwritten) {
  _old = "damaged, but maybe the player can still recover it\n";
  WriteBytes(_prefs / "settings", _old);
  ASSERT_EQ(::chmod(_prefs.c_str(), 0555), 0);
  int code = test::RunInChildProcess([this] {
    if (!DropRootForPermissionChecks()) return SKIPPED;
    StoredSettings settings(_prefs);
    if (!settings.All().empty()) return 1;
    if (!LogHas({(_prefs / "settings").string(), "could not be set aside", "will not be overwritten"})) return 2;
    settings.SetInt("lang", 30);
    PlatformResult saved = settings.Save();
    if (saved.Ok() || saved.Error.find("not overwritten") == std::string::npos) return 3;
    return 0;
  });
  if (code == SKIPPED) GTEST_SKIP() << "running as root and cannot switch to an unprivileged user";
  EXPECT_EQ(code, 0);
  ExpectOldFileUntouched();
}

TEST_F(StoredSettingsFailureTest, AFolderInsideARegularFileIsReportedOnOpenAndOnSave) {
  // Works as root too: no permission can make a regular file hold a folder.
  std::filesystem::path impossible = _prefs / "settings" / "inner";
  StoredSettings settings(impossible);
  EXPECT_TRUE(_log.Has("ERROR", {(impossible / "settings").string(), "Not a directory"}));
  settings.SetInt("lang", 30);
  PlatformResult saved = settings.Save();
  EXPECT_FALSE(saved.Ok());
  EXPECT_NE(saved.Error.find("cannot create folder " + impossible.string()), std::string::npos) << saved.Error;
  EXPECT_TRUE(_log.Has("ERROR", {"could not save settings", impossible.string()}));
  EXPECT_TRUE(settings.HasUnsavedChanges());
  ExpectOldFileUntouched();
}

}  // namespace
}  // namespace engine
