// Kills a process that keeps saving, at random moments, hundreds of times: after every kill
// the file must read as exactly one of the two contents it alternates between.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "engine/platform/stored_settings.h"
#include "tests/engine/platform/log_capture.h"
#include "tests/engine/platform/temp_folder.h"

namespace engine {
namespace {

constexpr int KILLS = 400;
// Whole-run budget; the loop stops early rather than exceed it on a slow machine.
constexpr auto TIME_BUDGET = std::chrono::seconds(15);

// Large enough that a write takes many system calls' worth of time, and every value differs
// between the two, so any mix of old and new would show.
SettingsValues Contents(int which) {
  SettingsValues values{{"lang", which == 0 ? 10 : 30}, {"Ad", which}, {"difficulty", which == 0 ? 1 : 2}};
  for (int i = 0; i < 400; ++i) values["video.entry" + std::to_string(i)] = which == 0 ? i : -i - 1000000;
  return values;
}

[[noreturn]] void SaveForever(const std::filesystem::path& folder, int readyPipe) {
  StoredSettings settings(folder);
  const SettingsValues contents[2] = {Contents(0), Contents(1)};
  for (uint64_t round = 0;; ++round) {
    for (const auto& [key, value] : contents[round % 2]) settings.SetInt(key, value);
    if (!settings.Save().Ok()) ::_exit(3);
    if (round == 0) {
      char ready = 1;
      if (::write(readyPipe, &ready, 1) != 1) ::_exit(4);
      ::close(readyPipe);
    }
  }
}

TEST(StoredSettingsDurability, AKilledWriterLeavesEitherTheOldOrTheNewFileNeverAMix) {
  test::TempFolder folder;
  test::LogCapture quiet;
  const SettingsValues contents[2] = {Contents(0), Contents(1)};
  std::mt19937 random(12345);
  std::uniform_int_distribution<int> delayMicroseconds(0, 3000);
  int seen[2] = {0, 0};
  int interruptedWrites = 0;
  int kills = 0;
  auto start = std::chrono::steady_clock::now();

  for (; kills < KILLS && std::chrono::steady_clock::now() - start < TIME_BUDGET; ++kills) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
      ::close(ready[0]);
      SaveForever(folder.Path(), ready[1]);
    }
    ::close(ready[1]);
    char byte = 0;
    // The first save of each writer completes; the kill lands during some later one.
    ASSERT_EQ(::read(ready[0], &byte, 1), 1) << "writer failed before its first save";
    ::close(ready[0]);
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
    ASSERT_EQ(::kill(writer, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(writer, &status, 0), writer);
    ASSERT_TRUE(WIFSIGNALED(status)) << "writer stopped on its own, exit " << WEXITSTATUS(status);

    if (std::filesystem::exists(folder / ("settings.tmp-" + std::to_string(writer)))) ++interruptedWrites;
    SettingsFileParse parsed = ParseSettingsFile(test::ReadBytes(folder / "settings"));
    ASSERT_TRUE(parsed.Ok()) << "after kill " << kills << ": " << parsed.Error;
    bool isOld = parsed.Values == contents[0];
    bool isNew = parsed.Values == contents[1];
    ASSERT_TRUE(isOld || isNew) << "after kill " << kills << " the file holds neither content";
    ++seen[isOld ? 0 : 1];
  }

  EXPECT_GE(kills, 100) << "too few kills within the time budget to mean anything";
  EXPECT_GT(seen[0], 0);
  EXPECT_GT(seen[1], 0);
  // The kills must have landed inside writes, or the test proves nothing.
  EXPECT_GT(interruptedWrites, 0);
  // A writer that had found a damaged file would have set it aside.
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
    EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos) << entry.path();
  }
  RecordProperty("kills", kills);
  RecordProperty("interrupted_writes", interruptedWrites);
  std::printf("%d kills, %d inside a write, file old/new %d/%d\n", kills, interruptedWrites, seen[0], seen[1]);
}

}  // namespace
}  // namespace engine
