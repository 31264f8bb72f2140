#pragma once
// VideoSettings: the window's own settings, kept in the stored settings under the `video.`
// keys so they survive between runs:
//   video.fullscreen  0 windowed, 1 full screen (borderless, at the desktop's resolution)
//   video.width       windowed width in pixels, 64..16384      (default 1280)
//   video.height      windowed height in pixels, 64..16384     (default 720)
//   video.vsync       0 off, 1 on                              (default 1)
//   video.fpscap      frames per second, 0 for none, 0..1000   (default 0)
// A flag on the command line wins over the stored value and is stored, so the next plain start
// keeps it. A stored value out of range is reported and the default used (and not stored).
#include <string_view>

#include "app/app_options.h"

namespace engine {
class StoredSettings;
}

namespace app::window {

struct VideoSettings {
  static constexpr std::string_view FULLSCREEN_KEY = "video.fullscreen";
  static constexpr std::string_view WIDTH_KEY = "video.width";
  static constexpr std::string_view HEIGHT_KEY = "video.height";
  static constexpr std::string_view VSYNC_KEY = "video.vsync";
  static constexpr std::string_view FPS_CAP_KEY = "video.fpscap";
  static constexpr int MIN_SIZE = 64;
  static constexpr int MAX_SIZE = 16384;
  static constexpr int MAX_FPS_CAP = 1000;

  bool Fullscreen = false;
  int Width = 1280;
  int Height = 720;
  bool Vsync = true;
  int FpsCap = 0;

  // The stored values (defaults for absent or invalid ones).
  static VideoSettings Load(const engine::StoredSettings& settings);
  // The stored values with the command line's flags on top; the flags given are written to the
  // store (saved with the rest of the settings on a clean quit).
  static VideoSettings Resolve(engine::StoredSettings& settings, const AppOptions& options);
  // Writes every value (the player changed them in the game, e.g. toggled full screen).
  void Store(engine::StoredSettings& settings) const;
};

}  // namespace app::window
