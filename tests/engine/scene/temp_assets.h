#pragma once
// A throw-away assets folder for tests that need a few small files written in the test itself.
#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace scene_test {

class TempAssets {
 public:
  TempAssets() {
    static std::atomic<int> counter{0};
    _root = std::filesystem::temp_directory_path() /
            ("velka_scene_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    std::filesystem::remove_all(_root);
    std::filesystem::create_directories(_root);
  }
  ~TempAssets() {
    std::error_code ec;
    std::filesystem::remove_all(_root, ec);
  }
  TempAssets(const TempAssets&) = delete;
  TempAssets& operator=(const TempAssets&) = delete;

  // Writes <root>/<assetPath>.
  void Write(const std::string& assetPath, const std::string& text) const {
    std::filesystem::path file = _root / assetPath;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }
  const std::filesystem::path& Root() const { return _root; }

 private:
  std::filesystem::path _root;
};

// Fixture assets folders under tests/fixtures/scenes/.
inline std::filesystem::path FixtureRoot(const std::string& name) {
  return std::filesystem::path(VELKA_SOURCE_DIR) / "tests" / "fixtures" / "scenes" / name;
}

}  // namespace scene_test
