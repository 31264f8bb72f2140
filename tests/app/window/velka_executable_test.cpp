// The real `velka` executable in a window: how it starts, draws, saves and fails.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <stb_image.h>

#include "app/window/video_settings.h"
#include "engine/platform/stored_settings.h"
#include "tests/app/window/gl_frontend.h"
#include "tests/app/window/screenshot_analysis.h"
#include "tests/app/window/velka_process.h"

namespace {

// An exit code of -1 means that the process did not start through the pipe or did not exit
// normally; a real exit status is 0 to 255.
struct RunResult {
  int ExitCode = -1;
  std::string Output;  // stdout and stderr
};

// The command line goes through the shell as it is, with the environment settings in front of the
// program. Callers therefore put single quotes round paths in both arguments.
RunResult RunVelka(const std::string& environment, const std::string& arguments) {
  std::string command = environment + " '" VELKA_EXECUTABLE "' " + arguments + " 2>&1";
  RunResult result;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  // The output is read to its end before pclose, so the program cannot stall on a full pipe or
  // lose its reader while still writing.
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof(buffer), pipe)) result.Output.append(buffer, n);
  int status = pclose(pipe);
  // WEXITSTATUS means something only after a normal exit. A crash by signal gives -1, which
  // matches neither the 0 nor the 1 that the tests expect.
  result.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

// Gives a test its own empty folder for pictures, settings and logs, and two ways to run the
// program: RunVelka to completion, or StartAutomation for a process that answers commands.
class VelkaExecutableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Skipping in SetUp also skips the test body, so nothing is launched without a display.
    if (!testing_support::HasDisplay()) GTEST_SKIP() << "no display; run under xvfb-run -a";
    // The folder carries the test's name, so tests do not share files. Clearing it first means
    // that a picture found later was written by this run.
    folder = std::filesystem::path(::testing::TempDir()) / ("velka-exe-" + std::string(
        ::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  std::string Prefs() const { return (folder / "prefs").string(); }
  // The inner single quotes are for the shell behind RunVelka; StartAutomation passes the same
  // setting as a list entry without them.
  static std::string Fixture() { return "VELKA_ASSETS='" VELKA_WINDOW_FIXTURE_ASSETS "'"; }
  // `velka --automation` on the probe scene, driven line by line.
  bool StartAutomation(testing_support::VelkaProcess& velka, std::vector<std::string> arguments) {
    // The caller's own arguments stay in front of these. Size and seed match the flag run in the
    // comparison test, where the two pictures have to agree.
    for (const char* a : {"--automation", "--scene", "WindowProbe", "--seed", "1", "--width", "640", "--height", "360"}) {
      arguments.emplace_back(a);
    }
    // A separate settings folder, so that what a RunVelka call stored under Prefs() does not carry
    // over.
    arguments.insert(arguments.end(), {"--prefs-dir", Prefs() + "-automation"});
    std::string error;
    const bool started = velka.Start(VELKA_EXECUTABLE, arguments, {"VELKA_ASSETS=" VELKA_WINDOW_FIXTURE_ASSETS},
                                     (folder / "velka.log").string(), error);
    // A fatal assertion cannot be used in a function that returns a value, so the failure is
    // recorded here and callers assert on the result.
    EXPECT_TRUE(started) << error;
    return started;
  }

  std::filesystem::path folder;
};

TEST_F(VelkaExecutableTest, WithoutOpenGl33ItSaysSoAndExitsWithAnError) {
  // Mesa then refuses a 3.3 core context, as an old driver would.
  RunResult r = RunVelka("MESA_GL_VERSION_OVERRIDE=3.0 " + Fixture(), "--scene WindowProbe --frames 3 --prefs-dir '" + Prefs() + "'");
  // The code must be exactly 1: a crash would show as -1, and a run that carried on to its last
  // frame would be no error.
  EXPECT_EQ(r.ExitCode, 1) << r.Output;
  EXPECT_NE(r.Output.find("OpenGL 3.3"), std::string::npos) << r.Output;
}

TEST_F(VelkaExecutableTest, AScreenshotRunWritesThePictureAndKeepsTheWindowFlags) {
  const std::string png = (folder / "probe.png").string();
  RunResult r = RunVelka(Fixture(), "--scene WindowProbe --screenshot '" + png + "' --frames 5 --width 640 --height 360 "
                               "--vsync off --fps-cap 30 --prefs-dir '" + Prefs() + "'");
  ASSERT_EQ(r.ExitCode, 0) << r.Output;
  int w = 0, h = 0, channels = 0;
  // stbi_info reads the size from the file without decoding the pixels.
  ASSERT_TRUE(stbi_info(png.c_str(), &w, &h, &channels)) << "no PNG at " << png;
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 360);

  // Opened after the program has ended, so it reads what the run left on disk.
  engine::StoredSettings stored{std::filesystem::path(Prefs())};
  EXPECT_EQ(stored.GetInt(app::window::VideoSettings::WIDTH_KEY), 640);
  EXPECT_EQ(stored.GetInt(app::window::VideoSettings::HEIGHT_KEY), 360);
  // The fallback of 1 makes a missing key fail; with a fallback of 0 it would look like vsync
  // turned off.
  EXPECT_EQ(stored.GetInt(app::window::VideoSettings::VSYNC_KEY, 1), 0);
  EXPECT_EQ(stored.GetInt(app::window::VideoSettings::FPS_CAP_KEY), 30);
  // No fullscreen flag was passed, so nothing may be stored for it.
  EXPECT_FALSE(stored.HasKey(app::window::VideoSettings::FULLSCREEN_KEY));
}

TEST_F(VelkaExecutableTest, AScreenshotThatCannotBeWrittenIsAFailure) {
  const std::string blocker = (folder / "file").string();
  // An empty plain file is enough; what matters is that its name cannot serve as a folder.
  std::FILE* f = std::fopen(blocker.c_str(), "w");
  ASSERT_TRUE(f);
  std::fclose(f);
  // A folder path through a plain file cannot be created.
  RunResult r = RunVelka(Fixture(), "--scene WindowProbe --screenshot '" + blocker + "/shot.png' --frames 2 --prefs-dir '" +
                                   Prefs() + "'");
  EXPECT_EQ(r.ExitCode, 1) << r.Output;
  EXPECT_NE(r.Output.find("shot.png"), std::string::npos) << r.Output;
}

// Draws the same scene twice, once with the flag and once by command, and compares the two
// pictures pixel by pixel.
TEST_F(VelkaExecutableTest, TheScreenshotCommandWritesTheNextFrameAsTheScreenshotFlagDoes) {
  const std::string flagPng = (folder / "flag.png").string();
  RunResult r = RunVelka(Fixture(), "--scene WindowProbe --screenshot '" + flagPng +
                                        "' --frames 5 --width 640 --height 360 --seed 1 --prefs-dir '" + Prefs() + "'");
  ASSERT_EQ(r.ExitCode, 0) << r.Output;

  testing_support::VelkaProcess velka;
  ASSERT_TRUE(StartAutomation(velka, {"--windowed"}));
  // Neither new nor folder exists yet, so the command has to create both.
  const std::string png = (folder / "new" / "folder" / "command.png").string();
  std::string answer;
  // Four frames are stepped here and the screenshot command draws one more, which gives the frame
  // number 5 in the answer. That answer is compared as a whole string, so key order and spacing
  // count too.
  ASSERT_TRUE(velka.Ask(R"({"cmd":"step","frames":4})", answer)) << answer;
  ASSERT_TRUE(velka.Ask(R"({"cmd":"screenshot","file":")" + png + R"("})", answer)) << answer;
  // The fifth frame, as --frames 5 draws last; the file is complete by the time the answer comes.
  EXPECT_EQ(answer, R"({"file":")" + png + R"(","frame":5,"height":360,"ok":true,"width":640})");
  app::window::Screenshot byFlag, byCommand;
  std::string error;
  // Loaded while the game is still running, which shows that the file does not depend on the
  // process ending.
  ASSERT_TRUE(testing_support::LoadPng(png, byCommand, error)) << error;
  EXPECT_EQ(velka.Finish(), 0);
  ASSERT_TRUE(testing_support::LoadPng(flagPng, byFlag, error)) << error;
  ASSERT_EQ(byCommand.Width, 640);
  ASSERT_EQ(byCommand.Height, 360);
  // Two blank pictures would also agree with each other, so this comes before the comparison.
  EXPECT_FALSE(testing_support::IsSingleColour(byCommand));
  // A channel may be off by up to 8, but no pixel by more. Pictures of unequal size give -1 and
  // fail as well.
  EXPECT_EQ(testing_support::CountDifferent(byFlag, byCommand, {0.0f, 0.0f, 640.0f, 360.0f}, 8), 0);
}

TEST_F(VelkaExecutableTest, AScreenshotCommandThatCannotWriteSaysWhyAndTheGameGoesOn) {
  const std::string blocker = (folder / "file").string();
  std::FILE* f = std::fopen(blocker.c_str(), "w");
  ASSERT_TRUE(f);
  std::fclose(f);
  const std::string blocked = blocker + "/shot.png";
  // The error field is a piece of text looked for in the answer, not the whole message.
  struct Case {
    const char* mode;
    std::string request;
    std::string error;
  };
  const Case cases[] = {
      {"--headless", R"({"cmd":"screenshot","file":")" + (folder / "headless.png").string() + R"("})",
       "screenshot needs a window"},
      // A folder path through a plain file cannot be created.
      {"--windowed", R"({"cmd":"screenshot","file":")" + blocked + R"("})", blocked},
      // The answer is JSON: the quotes round "file" come escaped.
      {"--windowed", R"({"cmd":"screenshot"})", R"(needs \"file\")"},
      {"--windowed", R"({"cmd":"screenshot","file":7})", R"(needs \"file\")"},
  };
  // A fresh process runs for each case, since the mode is set at launch.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + " " + c.request);
    testing_support::VelkaProcess velka;
    ASSERT_TRUE(StartAutomation(velka, {c.mode}));
    std::string answer;
    ASSERT_TRUE(velka.Ask(c.request, answer)) << answer;
    EXPECT_NE(answer.find(R"("ok":false)"), std::string::npos) << answer;
    EXPECT_NE(answer.find(c.error), std::string::npos) << answer;
    // A step that succeeds after the refused screenshot, and then a clean exit code, show that the
    // failure did not end the game.
    ASSERT_TRUE(velka.Ask(R"({"cmd":"step"})", answer)) << answer;
    EXPECT_NE(answer.find(R"("ok":true)"), std::string::npos) << answer;
    EXPECT_EQ(velka.Finish(), 0);
  }
  // The headless request must leave no file behind, not even an empty one.
  EXPECT_FALSE(std::filesystem::exists(folder / "headless.png"));
}

}  // namespace
