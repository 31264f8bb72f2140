/*
 * Checks how video settings are put together from stored integers and command-line options. Load
 * is given missing, valid and out-of-range values; Resolve is given options that override part of
 * the store and must write the outcome back. The last test pins the opposite case, in which a
 * start without options leaves the store untouched.
 */
#include <gtest/gtest.h>

#include "app/window/video_settings.h"
#include "engine/platform/stored_settings.h"

namespace {

using app::window::VideoSettings;

TEST(VideoSettingsTest, StoredValuesAreReadAndInvalidOnesFallBackToDefaults) {
  struct Case {
    const char* Name;
    std::vector<std::pair<std::string_view, int>> Stored;
    VideoSettings Expected;
  };
  const VideoSettings defaults;
  // In the last row every stored value is bad, so each key needs its own check: 7 and -1 are
  // neither 0 nor 1, and the flags are expected at their defaults.
  const Case cases[] = {
      {"nothing stored", {}, defaults},
      {"all stored",
       {{VideoSettings::FULLSCREEN_KEY, 1}, {VideoSettings::WIDTH_KEY, 1920}, {VideoSettings::HEIGHT_KEY, 1080},
        {VideoSettings::VSYNC_KEY, 0}, {VideoSettings::FPS_CAP_KEY, 144}},
       {true, 1920, 1080, false, 144}},
      {"out of range",
       {{VideoSettings::FULLSCREEN_KEY, 7}, {VideoSettings::WIDTH_KEY, 10}, {VideoSettings::HEIGHT_KEY, 99999},
        {VideoSettings::VSYNC_KEY, -1}, {VideoSettings::FPS_CAP_KEY, 5000}},
       defaults},
  };
  for (const Case& c : cases) {
    // A new store for each row, so no key set by an earlier row can leak into this one.
    engine::StoredSettings settings{std::filesystem::path()};
    for (auto [key, value] : c.Stored) settings.SetInt(key, value);
    VideoSettings v = VideoSettings::Load(settings);
    EXPECT_EQ(v.Fullscreen, c.Expected.Fullscreen) << c.Name;
    EXPECT_EQ(v.Width, c.Expected.Width) << c.Name;
    EXPECT_EQ(v.Height, c.Expected.Height) << c.Name;
    EXPECT_EQ(v.Vsync, c.Expected.Vsync) << c.Name;
    EXPECT_EQ(v.FpsCap, c.Expected.FpsCap) << c.Name;
  }
}

TEST(VideoSettingsTest, FlagsWinOverStoredValuesAndAreStoredThemselves) {
  engine::StoredSettings settings{std::filesystem::path()};
  settings.SetInt(VideoSettings::WIDTH_KEY, 1600);
  settings.SetInt(VideoSettings::HEIGHT_KEY, 900);
  app::AppOptions options;
  options.width = 800;
  options.fullscreen = true;
  options.vsync = false;
  options.fpsCap = 30;
  VideoSettings v = VideoSettings::Resolve(settings, options);
  EXPECT_EQ(v.Width, 800);
  EXPECT_EQ(v.Height, 900);  // not on the command line: the stored value holds
  EXPECT_TRUE(v.Fullscreen);
  EXPECT_FALSE(v.Vsync);
  EXPECT_EQ(v.FpsCap, 30);
  // Read back from the store itself: the width has gone from 1600 to 800, and the flags are kept
  // as 1 and 0.
  EXPECT_EQ(settings.GetInt(VideoSettings::WIDTH_KEY), 800);
  EXPECT_EQ(settings.GetInt(VideoSettings::HEIGHT_KEY), 900);
  EXPECT_EQ(settings.GetInt(VideoSettings::FULLSCREEN_KEY), 1);
  EXPECT_EQ(settings.GetInt(VideoSettings::VSYNC_KEY), 0);
  EXPECT_EQ(settings.GetInt(VideoSettings::FPS_CAP_KEY), 30);
  // The next plain start keeps what the flags chose.
  EXPECT_EQ(VideoSettings::Load(settings).Width, 800);
}

TEST(VideoSettingsTest, APlainStartWritesNothing) {
  engine::StoredSettings settings{std::filesystem::path()};
  VideoSettings::Resolve(settings, app::AppOptions{});
  EXPECT_FALSE(settings.HasUnsavedChanges());
  // Stricter than the check above: it also fails if defaults were written and already saved.
  EXPECT_TRUE(settings.All().empty());
}

}  // namespace
