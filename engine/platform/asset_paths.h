#pragma once
// Where the game's assets folder is, for every part of the engine that loads files.
//
// Looked up in this order, first match wins:
//   1. the VELKA_ASSETS environment variable, when it names a folder (a value that does not is
//      reported and skipped);
//   2. beside the executable: <exe dir>/assets, <exe dir>/../assets, <exe dir>/../../assets,
//      <exe dir>/../../../assets (build trees), <exe dir>/../share/velka-house/assets (installed);
//   3. the source tree the program was built from (VELKA_SOURCE_DIR/assets).
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class AssetPaths {
 public:
  // The assets folder by the order above, looked up at each call (cheap: a few stat calls).
  static std::filesystem::path Root();
  // Root()/StreamingAssets.
  static std::filesystem::path StreamingAssets();
  // The canonical form of an asset path written in a file ("templates/door.json"): separators as
  // '/', a leading "assets/" and "./" removed. Empty when the path is empty, absolute, or leaves
  // the assets folder ("..").
  static std::string Normalize(std::string_view assetPath);
  // The folder of the running executable (/proc/self/exe); empty if unknown.
  static std::filesystem::path ExecutableFolder();

  // The lookup itself, for tests: `environmentValue` is VELKA_ASSETS (empty when unset).
  // Returns the first existing folder, or `sourceAssets` when none exists.
  static std::filesystem::path FindRoot(std::string_view environmentValue,
                                        const std::filesystem::path& executableFolder,
                                        const std::filesystem::path& sourceAssets);
};

}  // namespace engine
