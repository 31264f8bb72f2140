// velka: the game. Opens a window unless --headless; see --help.
#include <iostream>
#include <string>
#include <vector>

#include "app/app_options.h"
#include "app/headless_runner.h"
#include "app/scene_check.h"
#include "app/window_runner.h"

// The order of the checks decides which option wins: a parse error exits with 2, then help,
// version, the scene check and the headless run are tried, and the window is what remains. Help
// together with headless therefore only prints the usage text.
int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  app::ParseResult parsed = app::ParseArguments(args);
  if (!parsed.error.empty()) {
    std::cerr << "velka: " << parsed.error << "\n" << app::UsageText();
    return 2;
  }
  const app::AppOptions& options = parsed.options;
  if (options.help) {
    std::cout << app::UsageText();
    return 0;
  }
  if (options.version) {
    std::cout << "Velka's House " << VELKA_VERSION << "\n";
    return 0;
  }
  if (options.checkScenes) return app::RunSceneCheck(std::cout, std::cerr);
  if (options.headless) return app::RunHeadless(options, std::cin, std::cout);
  return app::RunWindow(options);
}
