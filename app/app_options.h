#pragma once
// The command line of the `velka` executable.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct AppOptions {
  bool headless = false;
  bool automation = false;
  bool checkScenes = false;
  bool help = false;
  bool version = false;
  std::string scene;          // start in this scene instead of the first one
  std::optional<uint32_t> seed;
  double frameTime = 1.0 / 60.0;  // headless real seconds per frame
  std::string prefsDir;
  std::string lang;           // language code override (EN, RU, DE, ES, PT, ...)
  std::string adsMode = "fill";  // fill | nofill | fail | slow
  int frames = -1;            // run this many frames and quit (-1: until quit)
  // Window.
  std::optional<bool> fullscreen;
  std::optional<int> width;
  std::optional<int> height;
  std::optional<bool> vsync;
  std::optional<int> fpsCap;
  bool touch = false;
  std::string screenshot;
};

struct ParseResult {
  AppOptions options;
  std::string error;  // empty when the command line is valid
};

ParseResult ParseArguments(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace app
