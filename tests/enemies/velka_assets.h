#pragma once
// The shipped assets in a throw-away folder whose scene list holds only the enemy's test scene
// (tests/fixtures/scenes/velka_test.json, as "VelkaTest"); tests and benchmarks point VELKA_ASSETS
// at it.
#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace velka_test {

// Removed with everything in it when it goes.
class VelkaAssets {
 public:
  VelkaAssets() {
    static std::atomic<int> counter{0};
    _root = std::filesystem::temp_directory_path() /
            ("velka_enemy_assets_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    std::filesystem::remove_all(_root);
    std::filesystem::create_directories(_root / "scenes");
    std::filesystem::path shipped = std::filesystem::path(VELKA_SOURCE_DIR) / "assets";
    for (const auto& entry : std::filesystem::directory_iterator(shipped)) {
      if (entry.path().filename() != "scenes") std::filesystem::create_directory_symlink(entry.path(), _root / entry.path().filename());
    }
    std::filesystem::copy_file(std::filesystem::path(VELKA_SOURCE_DIR) / "tests/fixtures/scenes/velka_test.json",
                               _root / "scenes/VelkaTest.json");
    std::ofstream(_root / "scenes/build.json") << R"({"scenes": ["VelkaTest"]})";
  }
  ~VelkaAssets() {
    std::error_code ec;
    std::filesystem::remove_all(_root, ec);
  }
  const std::filesystem::path& Root() const { return _root; }

 private:
  std::filesystem::path _root;
};

}  // namespace velka_test
