/*
 * Turns the command line into AppOptions in one pass from left to right and stops at the first
 * mistake. ParseArguments matches each argument against the known options, takes the next argument
 * where a value is needed and checks it before going on. Optional fields stay empty when their
 * option is not given, so a caller can tell that from an explicit choice. Help and version only
 * set flags here: parsing goes on, and a later mistake still gives an error.
 */
#include "app/app_options.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>

namespace app {
namespace {

// from_chars takes no leading space or plus sign and reports overflow in ec. The test against end
// refuses trailing characters, so "12x" fails although 12 was read. out may hold that number even
// then, so use it only after true.
bool ParseInt(const std::string& text, long long min, long long max, long long& out) {
  const char* begin = text.data();
  const char* end = begin + text.size();
  auto [ptr, ec] = std::from_chars(begin, end, out);
  return ec == std::errc() && ptr == end && out >= min && out <= max;
}

// stod throws when it finds no number or one out of range, and the catch turns both into false.
// used must cover the whole text: "0.5s" stops after 3 of 4 characters and is refused. isfinite
// refuses "inf" and "nan", which stod accepts.
bool ParseDouble(const std::string& text, double& out) {
  try {
    size_t used = 0;
    out = std::stod(text, &used);
    return used == text.size() && std::isfinite(out);
  } catch (...) {
    return false;
  }
}

}  // namespace

std::string UsageText() {
  return "usage: velka [options]\n"
         "  --headless              run without a window\n"
         "  --automation            read JSON commands on stdin, answer on stdout; frames advance\n"
         "                          only by commands (in the window too, unless --headless)\n"
         "  --scene NAME            start in this scene (e.g. SampleScene)\n"
         "  --seed N                seed of the random generator (0..4294967295)\n"
         "  --dt SECONDS            headless frame time (default 0.0166667, 0 < dt <= 1)\n"
         "  --frames N              run N frames, then quit (with --screenshot: the frame to capture)\n"
         "  --prefs-dir DIR         folder of the stored settings\n"
         "  --lang CODE             device language override (EN, RU, DE, ES, PT, FR, ...)\n"
         "  --ads MODE              test ads: fill, nofill, fail or slow\n"
         "  --check-scenes          check every scene and template, then exit\n"
         "  --windowed | --fullscreen\n"
         "  --width N --height N    window size in pixels\n"
         "  --touch                 phone layout: on-screen controls, the mouse acts as a finger\n"
         "  --screenshot FILE       write the last drawn frame to FILE (PNG) and quit\n"
         "  --vsync on|off          vertical sync\n"
         "  --fps-cap N             frame rate cap (0: none)\n"
         "  --help, --version\n";
}

ParseResult ParseArguments(const std::vector<std::string>& args) {
  ParseResult result;
  AppOptions& o = result.options;
  // The returned copy still carries the options read before the mistake, so a caller has to look
  // at error first.
  auto fail = [&result](std::string message) {
    result.error = std::move(message);
    return result;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    // Stays bound to the option while needValue moves i on, so the size message can still name it.
    const std::string& a = args[i];
    // A value that is itself an option means the value was left out.
    auto needValue = [&](std::string& value) {
      // Only a leading "--" counts as an option, so "--seed -5" gets through here and is refused
      // by the range instead.
      if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) return false;
      // Leaves i on the value; the loop's own ++i then steps past it, so a value is not read as an
      // option.
      value = args[++i];
      return true;
    };
    std::string value;
    long long n = 0;
    // Options may be repeated, and the last one wins: --windowed --fullscreen leaves fullscreen
    // true.
    if (a == "--headless") o.headless = true;
    else if (a == "--automation") o.automation = true;
    else if (a == "--check-scenes") o.checkScenes = true;
    else if (a == "--help" || a == "-h") o.help = true;
    else if (a == "--version") o.version = true;
    else if (a == "--touch") o.touch = true;
    else if (a == "--windowed") o.fullscreen = false;
    else if (a == "--fullscreen") o.fullscreen = true;
    else if (a == "--scene") {
      // An empty argument passes needValue, so it is refused separately.
      if (!needValue(o.scene) || o.scene.empty()) return fail("--scene needs a scene name");
    } else if (a == "--seed") {
      // The largest seed does not fit a signed 32-bit int, hence the long long; the range makes
      // the cast exact.
      if (!needValue(value) || !ParseInt(value, 0, 4294967295LL, n)) return fail("--seed needs a whole number from 0 to 4294967295");
      o.seed = static_cast<uint32_t>(n);
    } else if (a == "--dt") {
      double d = 0;
      if (!needValue(value) || !ParseDouble(value, d) || d <= 0.0 || d > 1.0) return fail("--dt needs seconds, more than 0 and at most 1");
      o.frameTime = d;
    } else if (a == "--frames") {
      if (!needValue(value) || !ParseInt(value, 0, 100000000, n)) return fail("--frames needs a whole number of frames");
      o.frames = static_cast<int>(n);
    } else if (a == "--prefs-dir") {
      if (!needValue(o.prefsDir) || o.prefsDir.empty()) return fail("--prefs-dir needs a folder");
    } else if (a == "--lang") {
      if (!needValue(o.lang) || o.lang.empty() || o.lang.size() > 8) return fail("--lang needs a language code such as EN or DE");
    } else if (a == "--ads") {
      if (!needValue(o.adsMode) || (o.adsMode != "fill" && o.adsMode != "nofill" && o.adsMode != "fail" && o.adsMode != "slow")) {
        return fail("--ads needs one of fill, nofill, fail, slow");
      }
    } else if (a == "--width" || a == "--height") {
      // Each side is optional on its own; the one not given stays empty.
      if (!needValue(value) || !ParseInt(value, 64, 16384, n)) return fail(a + " needs a size in pixels from 64 to 16384");
      (a == "--width" ? o.width : o.height) = static_cast<int>(n);
    } else if (a == "--vsync") {
      if (!needValue(value) || (value != "on" && value != "off")) return fail("--vsync needs on or off");
      o.vsync = value == "on";
    } else if (a == "--fps-cap") {
      if (!needValue(value) || !ParseInt(value, 0, 1000, n)) return fail("--fps-cap needs a frame rate from 0 to 1000");
      o.fpsCap = static_cast<int>(n);
    } else if (a == "--screenshot") {
      if (!needValue(o.screenshot) || o.screenshot.empty()) return fail("--screenshot needs a file name");
    } else {
      // Stray words without an option before them end here too.
      return fail("unknown option '" + a + "'");
    }
  }
  return result;
}

}  // namespace app
