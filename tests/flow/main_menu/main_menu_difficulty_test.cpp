/*
 * Runs the whole game headless from the main menu and drives it with JSON command lines, so a
 * click passes through the real scene and the real settings. Each test gets a fresh runtime and an
 * empty settings folder, and everything goes through Ask, which expects the command to succeed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include <unistd.h>

#include "app/game_runtime.h"
#include "engine/automation/automation_server.h"
#include "engine/automation/json_line.h"
#include "tests/support/automation_answer.h"

using engine::Value;

namespace {

class MainMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::unsetenv("VELKA_ASSETS");  // the shipped assets
    prefs = std::filesystem::temp_directory_path() / ("velka_main_menu_" + std::to_string(::getpid()));
    // A difficulty stored by an earlier run would change the description shown at the start.
    std::filesystem::remove_all(prefs);
    app::AppOptions options;
    options.headless = true;
    options.automation = true;
    options.scene = "MainMenu";
    options.prefsDir = prefs.string();
    options.lang = "EN";
    runtime = std::make_unique<app::GameRuntime>(options);
    std::string error;
    ASSERT_TRUE(runtime->Start(error)) << error;
    Ask(R"({"cmd":"step","seconds":1})");
  }
  void TearDown() override {
    // The runtime must be gone before its settings folder is removed, or it could still write
    // there.
    runtime.reset();
    std::filesystem::remove_all(prefs);
  }
  engine::Value Ask(const std::string& line) { return testing_support::AskOk(runtime->Automation(), line); }
  std::filesystem::path prefs;
  std::unique_ptr<app::GameRuntime> runtime;
};

}  // namespace

TEST_F(MainMenuTest, TheThreeDifficultyButtonsShowWithTheNormalDescriptionAndHardIsStoredAtOnce) {
  std::string texts = engine::ToJsonLine(Ask(R"({"cmd":"texts"})"));
  for (const char* label : {"\"Ghost\"", "\"Normal\"", "\"Hard\"", "\"Play\"", "\"Settings\""}) {
    EXPECT_NE(texts.find(label), std::string::npos) << label << " in " << texts;
  }
  Ask(R"({"cmd":"click","path":"Canvas/DifficultyButtons/HardButton"})");
  Ask(R"({"cmd":"step","frames":2})");
  // No further button is pressed between the choice and this check, so the click alone stores the
  // 3.
  EXPECT_EQ(*Ask(R"({"cmd":"prefs"})").Find("prefs")->Find("difficulty"), Value(3));
  EXPECT_NE(engine::ToJsonLine(Ask(R"({"cmd":"texts"})")), texts) << "the description follows the choice";
}
