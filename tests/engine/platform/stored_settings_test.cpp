/*
 * Exercises the settings store through its public calls and then through the file names and bytes
 * it leaves on disk. The fixture tests each get a temporary folder and a log capture; a store is
 * opened there, changed in memory and saved, and the result is read back from the file or by a
 * second store. Damaged files, a folder, a fifo or leftover temporaries planted beforehand show
 * what opening a store does on its own. The last two tests deal with process-wide state instead:
 * environment variables, which have to be put back, and the current store.
 */
#include "engine/platform/stored_settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <algorithm>
#include <functional>
#include <regex>
#include <set>

#include "tests/engine/platform/log_capture.h"
#include "tests/engine/platform/temp_folder.h"

namespace engine {
namespace {

using test::ReadBytes;
using test::WriteBytes;

class StoredSettingsTest : public ::testing::Test {
 protected:
  std::filesystem::path SettingsPath() const { return _folder / "settings"; }
  // Looks at the folder itself instead of asking the store, so a surplus copy is noticed as well
  // as a missing one.
  std::vector<std::filesystem::path> CorruptCopies() const {
    std::vector<std::filesystem::path> copies;
    for (const auto& entry : std::filesystem::directory_iterator(_folder.Path())) {
      if (entry.path().filename().string().rfind("settings.corrupt-", 0) == 0) copies.push_back(entry.path());
    }
    // directory_iterator promises no order, so sorting keeps the result the same from run to run.
    std::sort(copies.begin(), copies.end());
    return copies;
  }

  test::TempFolder _folder;
  test::LogCapture _log;
};

TEST_F(StoredSettingsTest, ReadsSeeWritesAtOnceAndKeysAreCaseSensitive) {
  StoredSettings settings(_folder.Path());
  EXPECT_EQ(settings.GetInt("lang"), 0);
  // The default is only handed back, not stored: HasKey still says no afterwards.
  EXPECT_EQ(settings.GetInt("lang", 10), 10);
  EXPECT_FALSE(settings.HasKey("lang"));

  settings.SetInt("lang", 30);
  // Differs from the key above only in case. A store that folded case would now hold 15 for both
  // and fail the next check.
  settings.SetInt("Lang", 15);
  EXPECT_EQ(settings.GetInt("lang", 10), 30);
  EXPECT_EQ(settings.GetInt("Lang"), 15);
  EXPECT_FALSE(settings.HasKey("LANG"));

  settings.DeleteKey("lang");
  // Deleting a key that was never set must do nothing, not fail.
  settings.DeleteKey("absent");
  EXPECT_FALSE(settings.HasKey("lang"));
  EXPECT_EQ(settings.GetInt("lang", 10), 10);
  EXPECT_EQ(settings.All(), (SettingsValues{{"Lang", 15}}));
  settings.DeleteAll();
  EXPECT_TRUE(settings.All().empty());
  // Nothing reaches the disk before Save.
  EXPECT_FALSE(std::filesystem::exists(SettingsPath()));
}

TEST_F(StoredSettingsTest, SavedValuesAreReadBackByTheNextRunFromAReadableFile) {
  // Neither level exists yet, so the store has to create both before its file can be written.
  std::filesystem::path nested = _folder / "data" / "velka-house";
  {
    StoredSettings settings(nested);
    settings.SetInt("lang", 10);
    settings.SetInt("Ad", 1);
    settings.SetInt("video.width", 1920);
    ASSERT_TRUE(settings.Save().Ok());
  }
  std::string text = ReadBytes(nested / "settings");
  // The newlines on both sides make this match a whole line: neither "xlang=10" nor "lang=100"
  // would pass.
  EXPECT_NE(text.find("\nlang=10\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\nvideo.width=1920\n"), std::string::npos) << text;

  // The first store is gone with its scope, so these values can only have come from the file.
  StoredSettings again(nested);
  EXPECT_EQ(again.All(), (SettingsValues{{"Ad", 1}, {"lang", 10}, {"video.width", 1920}}));
  EXPECT_FALSE(_log.Any("ERROR"));
  EXPECT_TRUE(again.SetAsidePath().empty());
}

TEST_F(StoredSettingsTest, SaveWritesOnlyWhenSomethingChanged) {
  StoredSettings settings(_folder.Path());
  settings.SetInt("lang", 10);
  ASSERT_TRUE(settings.Save().Ok());
  // Another writer's file stays as it is as long as this store has nothing new to say.
  std::string other = FormatSettingsFile({{"lang", 30}});
  // The 30 serves as a marker. Had either of the next two saves written anything, the file would
  // hold this store's 10 again and the comparison below would fail.
  WriteBytes(SettingsPath(), other);

  EXPECT_TRUE(settings.Save().Ok());
  // Setting the value already held and deleting an absent key both count as no change.
  settings.SetInt("lang", 10);
  settings.DeleteKey("absent");
  EXPECT_FALSE(settings.HasUnsavedChanges());
  EXPECT_TRUE(settings.Save().Ok());
  EXPECT_EQ(ReadBytes(SettingsPath()), other);

  settings.SetInt("lang", 15);
  EXPECT_TRUE(settings.HasUnsavedChanges());
  EXPECT_TRUE(settings.Save().Ok());
  // A real change writes this store's contents over the other writer's 30.
  EXPECT_EQ(ReadBytes(SettingsPath()), FormatSettingsFile({{"lang", 15}}));
  EXPECT_FALSE(settings.HasUnsavedChanges());
}

TEST_F(StoredSettingsTest, DamagedFilesAreReportedSetAsideWithTheirBytesAndReadAsEmpty) {
  std::string good = FormatSettingsFile({{"Ad", 1}, {"difficulty", 2}, {"lang", 30}});
  std::string bitFlipped = good;
  // "lang=" is five characters, so the offset lands on the '3'. Flipping its lowest bit turns 0x33
  // into 0x32, and the line reads lang=20: still good syntax, so a check of the syntax alone would
  // accept it.
  bitFlipped[good.find("lang=30") + 5] ^= 0x01;
  std::string truncated = good.substr(0, good.size() - 12);
  struct Case {
    const char* Name;
    std::string Bytes;
  };
  const Case cases[] = {
      {"truncated", truncated},
      {"zero-filled", std::string(good.size(), '\0')},
      {"bit-flipped", bitFlipped},
      {"empty", ""},
      {"bad syntax", "lang: 10\n"},
      {"oversized", std::string(SETTINGS_FILE_MAX_BYTES + 1, 'x')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Drops the copy made by the previous case, so that exactly one is expected below. It relies
    // on WriteBytes to create the folder again.
    std::filesystem::remove_all(_folder.Path());
    WriteBytes(SettingsPath(), c.Bytes);
    _log.Clear();

    StoredSettings settings(_folder.Path());
    EXPECT_TRUE(settings.All().empty());
    EXPECT_TRUE(_log.Has("ERROR", {SettingsPath().string(), "damaged", "set aside"}));

    std::vector<std::filesystem::path> copies = CorruptCopies();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0], settings.SetAsidePath());
    // regex_match has to cover the entire name, so anything added after the Z would fail.
    EXPECT_TRUE(std::regex_match(copies[0].filename().string(), std::regex(R"(settings\.corrupt-\d{8}T\d{6}Z)")))
        << copies[0];
    EXPECT_EQ(ReadBytes(copies[0]), c.Bytes);
    EXPECT_FALSE(std::filesystem::exists(SettingsPath()));

    settings.SetInt("lang", 10);
    ASSERT_TRUE(settings.Save().Ok());
    EXPECT_TRUE(ParseSettingsFile(ReadBytes(SettingsPath())).Ok());
    // Saving again must create a new settings file and leave the damaged copy alone.
    EXPECT_EQ(ReadBytes(copies[0]), c.Bytes);
  }
}

TEST_F(StoredSettingsTest, ASecondDamagedFileDoesNotReplaceTheFirstCopy) {
  WriteBytes(SettingsPath(), "first damaged file\n");
  { StoredSettings settings(_folder.Path()); }
  // Both stores usually open within the same second, so a name made only from a time in seconds
  // would collide and lose the first copy.
  WriteBytes(SettingsPath(), "second damaged file\n");
  { StoredSettings settings(_folder.Path()); }

  std::vector<std::filesystem::path> copies = CorruptCopies();
  ASSERT_EQ(copies.size(), 2u);
  // Compared as a set because the order of the names need not be the order in which the copies
  // were made.
  std::set<std::string> contents{ReadBytes(copies[0]), ReadBytes(copies[1])};
  EXPECT_EQ(contents, (std::set<std::string>{"first damaged file\n", "second damaged file\n"}));
}

TEST_F(StoredSettingsTest, SomethingOtherThanAFileIsSetAsideWithoutHangingOrCrashing) {
  struct Case {
    const char* Name;
    std::function<void(const std::filesystem::path&)> Make;
  };
  // The folder is not empty, so a plain rmdir could not clear it away. The fifo has no writer, so
  // an ordinary blocking open for reading would wait forever.
  const Case cases[] = {
      {"folder", [](const std::filesystem::path& p) { std::filesystem::create_directories(p / "inside"); }},
      {"fifo", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    std::filesystem::remove_all(_folder.Path());
    std::filesystem::create_directories(_folder.Path());
    c.Make(SettingsPath());
    _log.Clear();

    StoredSettings settings(_folder.Path());
    EXPECT_TRUE(settings.All().empty());
    EXPECT_TRUE(_log.Has("ERROR", {SettingsPath().string(), "cannot be read", "set aside"}));
    ASSERT_EQ(CorruptCopies().size(), 1u);
    settings.SetInt("lang", 10);
    EXPECT_TRUE(settings.Save().Ok());
  }
}

TEST_F(StoredSettingsTest, OpeningRemovesTemporariesOfDeadWritersOnly) {
  pid_t dead = ::fork();
  // _exit keeps the child from running exit handlers and flushing buffers it inherited from the
  // test process.
  if (dead == 0) ::_exit(0);
  ::waitpid(dead, nullptr, 0);
  // waitpid has reaped the child, so its number no longer names a process; an unreaped zombie
  // would still answer a kill with signal 0.
  std::filesystem::path deadTemp = _folder / ("settings.tmp-" + std::to_string(dead));
  // The parent of the test process stands in for another writer that is still running.
  std::filesystem::path liveTemp = _folder / ("settings.tmp-" + std::to_string(::getppid()));
  // The suffix is not a process number, so nothing shows that a writer left this file, and it has
  // to stay.
  std::filesystem::path unrelated = _folder / "settings.tmp-notes";
  for (const auto& path : {deadTemp, liveTemp, unrelated}) WriteBytes(path, "partial");

  StoredSettings settings(_folder.Path());
  EXPECT_FALSE(std::filesystem::exists(deadTemp));
  EXPECT_TRUE(std::filesystem::exists(liveTemp));
  EXPECT_TRUE(std::filesystem::exists(unrelated));
  EXPECT_TRUE(settings.All().empty());
}

TEST_F(StoredSettingsTest, AnInMemoryStoreNeverTouchesTheDisk) {
  // An empty path selects the store without a file. Save still succeeds and clears the unsaved
  // mark, so callers need no special case.
  StoredSettings settings{std::filesystem::path{}};
  settings.SetInt("lang", 10);
  EXPECT_TRUE(settings.Save().Ok());
  EXPECT_FALSE(settings.HasUnsavedChanges());
  EXPECT_TRUE(settings.FilePath().empty());
  EXPECT_EQ(settings.GetInt("lang"), 10);
}

TEST(StoredSettingsFolder, FollowsTheXdgRulesForTheDefaultFolder) {
  struct Case {
    const char* XdgDataHome;  // nullptr: unset
    const char* Home;
    std::filesystem::path Expected;
  };
  const Case cases[] = {
      {"/data/me", "/home/me", "/data/me/velka-house"},
      {nullptr, "/home/me", "/home/me/.local/share/velka-house"},
      {"", "/home/me", "/home/me/.local/share/velka-house"},
      // A relative XDG_DATA_HOME is invalid by the XDG rules and is ignored.
      {"relative/data", "/home/me", "/home/me/.local/share/velka-house"},
  };
  // Copied into strings because a later setenv may invalidate the pointers getenv returned.
  std::string savedXdg = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
  // Keeps "was unset" apart from "was set but empty", which the saved string alone cannot tell.
  bool hadXdg = std::getenv("XDG_DATA_HOME") != nullptr;
  std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
  for (const Case& c : cases) {
    if (c.XdgDataHome) ::setenv("XDG_DATA_HOME", c.XdgDataHome, 1);
    else ::unsetenv("XDG_DATA_HOME");
    ::setenv("HOME", c.Home, 1);
    EXPECT_EQ(StoredSettings::DefaultFolder(), c.Expected) << (c.XdgDataHome ? c.XdgDataHome : "(unset)");
  }
  if (hadXdg) ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
  else ::unsetenv("XDG_DATA_HOME");
  ::setenv("HOME", savedHome.c_str(), 1);
}

TEST(StoredSettingsCurrent, ADestroyedCurrentStoreIsNeverHandedOut) {
  test::LogCapture log;
  // What Current gives before this test registers a store; its address is compared again at the
  // end.
  StoredSettings& fallback = StoredSettings::Current();
  {
    StoredSettings engineStore{std::filesystem::path{}};
    StoredSettings::SetCurrent(&engineStore);
    EXPECT_EQ(&StoredSettings::Current(), &engineStore);
  }
  // SetCurrent was given a plain pointer to a local object. Its destruction must also end the
  // registration, or Current would return a dangling reference here.
  EXPECT_EQ(&StoredSettings::Current(), &fallback);
  EXPECT_TRUE(StoredSettings::Current().FilePath().empty());
}

}  // namespace
}  // namespace engine
