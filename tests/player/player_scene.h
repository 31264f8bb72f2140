/*
 * Starts a headless game on a temporary asset folder and turns each helper call into one JSON
 * command for it. Input is sent first and shows its effect over the frames that Step or
 * StepSeconds then run, so a test alternates between the two. PlayerScene changes state of the
 * whole process, the VELKA_ASSETS variable and DataStatic::IsMobileDevice, for as long as it
 * lives. Two scenes should therefore not overlap: a test that needs several builds them one after
 * another.
 */
#pragma once
// The player test scene (tests/fixtures/scenes/player_test.json: a floor, walls, a 0.2 m step, a
// 15 degree ramp, a 3 m ledge, the player and the game canvas) run by the game runtime and driven
// in process through the automation protocol, on a touch device or with a keyboard and mouse.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "app/game_runtime.h"
#include "engine/automation/automation_server.h"
#include "engine/automation/json_line.h"
#include "engine/platform/asset_paths.h"
#include "flow/data_static.h"
#include "tests/support/automation_answer.h"

namespace player_test {

// The shipped assets with a scene list that holds only the test scene.
class PlayerAssets {
 public:
  // The process id keeps test processes running side by side apart, and the counter does so for
  // folders made within one process.
  PlayerAssets() {
    static std::atomic<int> counter{0};
    _root = std::filesystem::temp_directory_path() /
            ("velka_player_assets_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    // An earlier process with the same id may have left its folder behind.
    std::filesystem::remove_all(_root);
    std::filesystem::create_directories(_root / "scenes");
    std::filesystem::path shipped = std::filesystem::path(VELKA_SOURCE_DIR) / "assets";
    for (const auto& entry : std::filesystem::directory_iterator(shipped)) {
      // Everything but the scenes is linked, not copied. "scenes" must be a real folder, because
      // the files written below would otherwise land in the shipped assets.
      if (entry.path().filename() != "scenes") std::filesystem::create_directory_symlink(entry.path(), _root / entry.path().filename());
    }
    // The new file name has to match the entry "PlayerTest" in build.json.
    std::filesystem::copy_file(std::filesystem::path(VELKA_SOURCE_DIR) / "tests/fixtures/scenes/player_test.json",
                               _root / "scenes/PlayerTest.json");
    std::ofstream(_root / "scenes/build.json") << R"({"scenes": ["PlayerTest"]})";
  }
  ~PlayerAssets() {
    std::error_code ec;
    // The error_code form does not throw for a file system error, which a destructor must not let
    // out. Links are removed themselves, without touching the shipped files they point to.
    std::filesystem::remove_all(_root, ec);
  }
  const std::filesystem::path& Root() const { return _root; }

 private:
  std::filesystem::path _root;
};

class PlayerScene {
 public:
  explicit PlayerScene(bool touchDevice) {
    // Copied into a string before setenv, which may invalidate the pointer that getenv returned.
    if (const char* previous = std::getenv("VELKA_ASSETS")) _previousAssets = previous;
    ::setenv("VELKA_ASSETS", _assets.Root().c_str(), 1);
    app::AppOptions options;
    options.headless = true;
    options.automation = true;
    options.touch = touchDevice;
    options.seed = 7;
    // Preferences live in the temporary folder, so each scene starts without saved settings and
    // leaves none behind.
    options.prefsDir = (_assets.Root() / "prefs").string();
    // What the runtime sets for the layout it starts in.
    DataStatic::IsMobileDevice = touchDevice;
    _runtime = std::make_unique<app::GameRuntime>(options);
    std::string error;
    EXPECT_TRUE(_runtime->Start(error)) << error;
  }
  ~PlayerScene() {
    // The runtime goes first, while the variable and the asset folder it was started with are
    // still there.
    _runtime.reset();
    // An empty string also stands for a variable that was not set before.
    if (_previousAssets.empty()) ::unsetenv("VELKA_ASSETS");
    else ::setenv("VELKA_ASSETS", _previousAssets.c_str(), 1);
    DataStatic::IsMobileDevice = true;
  }

  // The other helpers that send commands go through here. They paste paths, names and keys into
  // the JSON unescaped, so these must not contain quotes or backslashes.
  engine::Value Ask(const std::string& line) { return testing_support::AskOk(_runtime->Automation(), line); }
  void Step(int frames) { Ask(R"({"cmd":"step","frames":)" + std::to_string(frames) + "}"); }
  void StepSeconds(double seconds) { Ask(R"({"cmd":"step","seconds":)" + std::to_string(seconds) + "}"); }

  // The answer's field is used without a check, so the path must name an existing object. The same
  // holds for Rotation and Active.
  engine::Vector3 Position(const std::string& path = "Player") {
    engine::Vector3 p{0.0f};
    Ask(R"({"cmd":"find","path":")" + path + R"("})").Find("position")->ToVector3(p);
    return p;
  }
  engine::Vector3 Rotation(const std::string& path) {
    engine::Vector3 r{0.0f};
    Ask(R"({"cmd":"find","path":")" + path + R"("})").Find("rotation")->ToVector3(r);
    return r;
  }
  bool Active(const std::string& path) { return Ask(R"({"cmd":"find","path":")" + path + R"("})").Find("active")->AsBool(); }
  engine::Value Controller(const std::string& field) {
    // Returned as a copy, because the answer it is taken from is a temporary.
    return *Ask(R"({"cmd":"get","path":"Player","component":"FPSControllerPlayer","field":")" + field + R"("})").Find("value");
  }
  void Teleport(engine::Vector3 p) {
    Ask(R"({"cmd":"teleport","path":"Player","position":[)" + std::to_string(p.x) + "," + std::to_string(p.y) + "," +
        std::to_string(p.z) + "]}");
  }
  void Touch(int id, const std::string& phase, float x, float y) {
    Ask(R"({"cmd":"touch","id":)" + std::to_string(id) + R"(,"phase":")" + phase + R"(","x":)" + std::to_string(x) +
        R"(,"y":)" + std::to_string(y) + "}");
  }
  void Key(const std::string& key, bool down) {
    Ask(R"({"cmd":"key","key":")" + key + R"(","state":")" + (down ? "down" : "up") + R"("})");
  }
  // A frame runs after each change, so the game sees the key down and then up. A press thus costs
  // two frames.
  void PressKey(const std::string& key) {
    Key(key, true);
    Step(1);
    Key(key, false);
    Step(1);
  }
  void Axis(const std::string& name, float value) {
    Ask(R"({"cmd":"axis","name":")" + name + R"(","value":)" + std::to_string(value) + "}");
  }
  // Footsteps on the player's source since the last call.
  int Footsteps() {
    int count = 0;
    // Kept in a variable because the loop runs over an array inside it, and a temporary could be
    // gone before the first pass.
    engine::Value answer = Ask(R"({"cmd":"audio"})");
    for (const engine::Value& e : answer.Find("events")->AsArray()) {
      // rfind with position 0 tests whether the clip's name starts with the prefix.
      if (e.Find("source")->AsString() == "Player" && e.Find("clip")->AsString().rfind("footstep_wood_", 0) == 0) ++count;
    }
    return count;
  }

  app::GameRuntime& Runtime() { return *_runtime; }

 private:
  // Declared before _runtime, so that the folder is destroyed after it.
  PlayerAssets _assets;
  std::string _previousAssets;
  std::unique_ptr<app::GameRuntime> _runtime;
};

}  // namespace player_test
