/*
 * Moves the window settings between the stored settings and a plain struct. Load range-checks what
 * it reads, Resolve lays the given command-line options over that, and Store writes all the fields
 * back.
 */
#include "app/window/video_settings.h"

#include "engine/core/log.h"
#include "engine/platform/stored_settings.h"

namespace app::window {
namespace {

// An absent key gives the fallback silently, an out-of-range one with a warning: a width of 20
// against 64..16384 yields 1280.
int ReadRanged(const engine::StoredSettings& settings, std::string_view key, int min, int max, int fallback) {
  if (!settings.HasKey(key)) return fallback;
  int value = settings.GetInt(key, fallback);
  if (value < min || value > max) {
    engine::LogWarning("stored setting " + std::string(key) + " = " + std::to_string(value) + " is outside " +
                       std::to_string(min) + ".." + std::to_string(max) + "; using " + std::to_string(fallback));
    return fallback;
  }
  return value;
}

}  // namespace

VideoSettings VideoSettings::Load(const engine::StoredSettings& settings) {
  VideoSettings v;
  // Each field still holds its default here and serves as its own fallback. Flags are stored as 0
  // or 1, so a 2 counts as out of range.
  v.Fullscreen = ReadRanged(settings, FULLSCREEN_KEY, 0, 1, v.Fullscreen ? 1 : 0) == 1;
  v.Width = ReadRanged(settings, WIDTH_KEY, MIN_SIZE, MAX_SIZE, v.Width);
  v.Height = ReadRanged(settings, HEIGHT_KEY, MIN_SIZE, MAX_SIZE, v.Height);
  v.Vsync = ReadRanged(settings, VSYNC_KEY, 0, 1, v.Vsync ? 1 : 0) == 1;
  v.FpsCap = ReadRanged(settings, FPS_CAP_KEY, 0, MAX_FPS_CAP, v.FpsCap);
  return v;
}

VideoSettings VideoSettings::Resolve(engine::StoredSettings& settings, const AppOptions& options) {
  VideoSettings v = Load(settings);
  // This tests whether the option was given, not its value, so an explicit false also overrides
  // and is stored.
  if (options.fullscreen) {
    v.Fullscreen = *options.fullscreen;
    settings.SetInt(FULLSCREEN_KEY, v.Fullscreen ? 1 : 0);
  }
  if (options.width) {
    v.Width = *options.width;
    settings.SetInt(WIDTH_KEY, v.Width);
  }
  if (options.height) {
    v.Height = *options.height;
    settings.SetInt(HEIGHT_KEY, v.Height);
  }
  if (options.vsync) {
    v.Vsync = *options.vsync;
    settings.SetInt(VSYNC_KEY, v.Vsync ? 1 : 0);
  }
  if (options.fpsCap) {
    v.FpsCap = *options.fpsCap;
    settings.SetInt(FPS_CAP_KEY, v.FpsCap);
  }
  return v;
}

void VideoSettings::Store(engine::StoredSettings& settings) const {
  settings.SetInt(FULLSCREEN_KEY, Fullscreen ? 1 : 0);
  settings.SetInt(WIDTH_KEY, Width);
  settings.SetInt(HEIGHT_KEY, Height);
  settings.SetInt(VSYNC_KEY, Vsync ? 1 : 0);
  settings.SetInt(FPS_CAP_KEY, FpsCap);
}

}  // namespace app::window
