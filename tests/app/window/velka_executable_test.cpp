// The real `velka` executable in a window: how it starts, draws, saves and fails.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include <stb_image.h>

#include "app/window/video_settings.h"
#include "engine/platform/stored_settings.h"
#include "tests/app/window/gl_frontend.h"

namespace {

struct RunResult {
  int ExitCode = -1;
  std::string Output;  // stdout and stderr
};

RunResult RunVelka(const std::string& environment, const std::string& arguments) {
  std::string command = environment + " '" VELKA_EXECUTABLE "' " + arguments + " 2>&1";
  RunResult result;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof(buffer), pipe)) result.Output.append(buffer, n);
  int status = pclose(pipe);
  result.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

class VelkaExecutableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testing_support::HasDisplay()) GTEST_SKIP() << "no display; run under xvfb-run -a";
    folder = std::filesystem::path(::testing::TempDir()) / ("velka-exe-" + std::string(
        ::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  std::string Prefs() const { return (folder / "prefs").string(); }
  static std::string Fixture() { return "VELKA_ASSETS='" VELKA_WINDOW_FIXTURE_ASSETS "'"; }

  std::filesystem::path folder;
};

TEST_F(VelkaExecutableTest, WithoutOpenGl33ItSaysSoAndExitsWithAnError) {
  // Mesa then refuses a 3.3 core context, as an old driver would.
  RunResult r = RunVelka("MESA_GL_VERSION_OVERRIDE=3.0 " + Fixture(), "--scene WindowProbe --frames 3 --prefs-dir '" + Prefs() + "'");
  EXPECT_EQ(r.ExitCode, 1) << r.Output;
  EXPECT_NE(r.Output.find("OpenGL 3.3"), std::string::npos) << r.Output;
}

TEST_F(VelkaExecutableTest, AScreenshotRunWritesThePictureAndKeepsTheWindowFlags) {
  const std::string png = (folder / "probe.png").string();
  RunResult r = RunVelka(Fixture(), "--scene WindowProbe --screenshot '" + png + "' --frames 5 --width 640 --height 360 "
                               "--vsync off --fps-cap 30 --prefs-dir '" + Prefs() + "'");
  ASSERT_EQ(r.ExitCode, 0) << r.Output;
  int w = 0, h = 0, channels = 0;
  ASSERT_TRUE(stbi_info(png.c_str(), &w, &h, &channels)) << "no PNG at " << png;
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 360);

  engine::StoredSettings stored{std::filesystem::path(Prefs())};
  EXPECT_EQ(stored.GetInt(app::window::VideoSettings::WIDTH_KEY), 640);
  EXPECT_EQ(stored.GetInt(app::window::VideoSettings::HEIGHT_KEY), 360);
  EXPECT_EQ(stored.GetInt(app::window::VideoSettings::VSYNC_KEY, 1), 0);
  EXPECT_EQ(stored.GetInt(app::window::VideoSettings::FPS_CAP_KEY), 30);
  EXPECT_FALSE(stored.HasKey(app::window::VideoSettings::FULLSCREEN_KEY));
}

TEST_F(VelkaExecutableTest, AScreenshotThatCannotBeWrittenIsAFailure) {
  const std::string blocker = (folder / "file").string();
  std::FILE* f = std::fopen(blocker.c_str(), "w");
  ASSERT_TRUE(f);
  std::fclose(f);
  // A folder path through a plain file cannot be created.
  RunResult r = RunVelka(Fixture(), "--scene WindowProbe --screenshot '" + blocker + "/shot.png' --frames 2 --prefs-dir '" +
                                   Prefs() + "'");
  EXPECT_EQ(r.ExitCode, 1) << r.Output;
  EXPECT_NE(r.Output.find("shot.png"), std::string::npos) << r.Output;
}

}  // namespace
