#pragma once
// The enemy's test scene (tests/fixtures/scenes/velka_test.json) run by the game runtime and driven
// in process through the automation protocol. Floor top at y = 0, 32 x 32 m:
//   - a west and an east room joined by a 2 m door gap in the wall x = 0 (z -1..1);
//   - a closed room x 8..12, z 8..12 inside the east room, which the navigation mesh cannot enter;
//   - her real template "Velka" with the route (-12,0,-12), (-12,0,12), (-4,0,0) (respawn), (6,0,-6);
//   - the real player rig "Player", starting in the closed room;
//   - a wardrobe "Wardrobe" at (-6,0,6) facing +z, a plain hiding place "HidingPlace" at (-10,0,3);
//   - the panel between days, the tip panel and the text service (English, loaded at the start).
// Her object position is 1 m above the floor (her agent's base offset), the player's is at his feet.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/game_runtime.h"
#include "enemies/hide.h"
#include "enemies/velka.h"
#include "engine/automation/automation_server.h"
#include "engine/automation/json_line.h"
#include "engine/core/engine.h"
#include "engine/math/math.h"
#include "engine/navigation/nav_agent.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "flow/data_static.h"
#include "player/player_state.h"
#include "tests/enemies/velka_assets.h"
#include "tests/support/automation_answer.h"

namespace velka_test {

inline constexpr const char* VELKA = "Velka";
inline constexpr const char* PLAYER = "Player";
inline constexpr const char* WARDROBE = "Wardrobe";
inline constexpr const char* BED = "HidingPlace";
// Her object stands this far above the floor.
inline constexpr float BASE_OFFSET = 1.0f;

// One run of the test scene on a difficulty (0: the menu was never opened).
class VelkaScene {
 public:
  explicit VelkaScene(int difficulty = DataStatic::DifficultyNormal) {
    DataStatic::CurrentDifficulty = difficulty;
    ::setenv("VELKA_ASSETS", _assets.Root().c_str(), 1);
    app::AppOptions options;
    options.headless = true;
    options.automation = true;
    options.seed = 11;
    options.lang = "EN";
    options.prefsDir = (_assets.Root() / "prefs").string();
    _runtime = std::make_unique<app::GameRuntime>(options);
    std::string error;
    EXPECT_TRUE(_runtime->Start(error)) << error;
    // What the start-up scene does in the game: load the texts of the player's language.
    Call("Texts", "LocalizationManager", "LoadLocalizedText");
  }
  ~VelkaScene() {
    _runtime.reset();
    ::unsetenv("VELKA_ASSETS");
    DataStatic::CurrentDifficulty = 0;
  }

  engine::Value Ask(const std::string& line) { return testing_support::AskOk(_runtime->Automation(), line); }
  void Step(int frames = 1) { Ask(R"({"cmd":"step","frames":)" + std::to_string(frames) + "}"); }
  void StepSeconds(double seconds) { Ask(R"({"cmd":"step","seconds":)" + std::to_string(seconds) + "}"); }
  // Steps frame by frame until `done` holds or `seconds` have passed; true when it held.
  template <class F>
  bool StepUntil(F done, double seconds) {
    for (int i = 0, n = static_cast<int>(seconds * 60.0 + 0.5); i < n; ++i) {
      if (done()) return true;
      Step();
    }
    return done();
  }

  engine::Value Get(const std::string& path, const std::string& component, const std::string& field) {
    return *Ask(R"({"cmd":"get","path":")" + path + R"(","component":")" + component + R"(","field":")" + field + R"("})")
                .Find("value");
  }
  bool GetBool(const std::string& path, const std::string& component, const std::string& field) {
    return Get(path, component, field).AsBool();
  }
  double GetNumber(const std::string& path, const std::string& component, const std::string& field) {
    return Get(path, component, field).AsNumber();
  }
  void Set(const std::string& path, const std::string& component, const std::string& field, const std::string& json) {
    Ask(R"({"cmd":"set","path":")" + path + R"(","component":")" + component + R"(","field":")" + field +
        R"(","value":)" + json + "}");
  }
  void Call(const std::string& path, const std::string& component, const std::string& method, const std::string& arg = "") {
    Ask(R"({"cmd":"call","path":")" + path + R"(","component":")" + component + R"(","method":")" + method + "\"" +
        (arg.empty() ? "" : R"(,"args":[)" + arg + "]") + "}");
  }
  // Her state fields.
  bool VelkaBool(const std::string& field) { return GetBool(VELKA, "Velka", field); }
  double VelkaNumber(const std::string& field) { return GetNumber(VELKA, "Velka", field); }
  bool PlayerBool(const std::string& field) { return GetBool(PLAYER, "PlayerState", field); }

  engine::Vector3 Position(const std::string& path) {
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
  void Teleport(const std::string& path, engine::Vector3 p) {
    Ask(R"({"cmd":"teleport","path":")" + path + R"(","position":[)" + std::to_string(p.x) + "," + std::to_string(p.y) +
        "," + std::to_string(p.z) + "]}");
  }
  // Puts the player's feet on the floor at (x, z).
  void PlacePlayer(float x, float z) { Teleport(PLAYER, {x, 0.05f, z}); }
  // Puts her at (x, z) facing yawDegrees (0 faces +z); `hold` keeps her agent from walking (she
  // still decides every frame).
  void PlaceVelka(float x, float z, float yawDegrees, bool hold) {
    Teleport(VELKA, {x, BASE_OFFSET, z});
    Agent().IsStopped = hold;
    if (Agent().GetAgent()) Agent().GetAgent()->SetYaw(yawDegrees);
    GetVelka().GetTransform().SetRotation(engine::math::Euler(0.0f, yawDegrees, 0.0f));
  }
  // Horizontal distance between two objects.
  float FloorDistance(const std::string& a, const std::string& b) {
    engine::Vector3 d = Position(a) - Position(b);
    return std::hypot(d.x, d.z);
  }

  // Audio events since the last call whose clip is one of `clips` (one entry per event).
  std::vector<std::string> Sounds(const std::vector<std::string>& clips) {
    std::vector<std::string> heard;
    const engine::Value answer = Ask(R"({"cmd":"audio"})");
    for (const engine::Value& e : answer.Find("events")->AsArray()) {
      const engine::Value* clipValue = e.Find("clip");
      if (!clipValue || !clipValue->IsString()) continue;
      const std::string& clip = clipValue->AsString();
      for (const std::string& c : clips) {
        if (clip == c) heard.push_back(clip);
      }
    }
    return heard;
  }

  // The wake-up is over and day 1 has begun: the player stands and can be seen, nothing else runs.
  void StartDayOne() {
    ASSERT_TRUE(StepUntil([&] { return GetNumber(PLAYER, "PlayerState", "_lives") == 2.0; }, 15.0)) << "day 1 did not begin";
    Step(2);
    Sounds({});
  }

  Velka& GetVelka() { return *Object(VELKA).GetComponent<Velka>(); }
  PlayerState& GetPlayerState() { return *Object(PLAYER).GetComponent<PlayerState>(); }
  engine::NavMeshAgent& Agent() { return *Object(VELKA).GetComponent<engine::NavMeshAgent>(); }
  engine::SceneObject& Object(const std::string& path) {
    engine::SceneObject* object = _runtime->Automation().FindPath(path);
    EXPECT_NE(object, nullptr) << path;
    return *object;
  }
  app::GameRuntime& Runtime() { return *_runtime; }

 private:
  VelkaAssets _assets;
  std::unique_ptr<app::GameRuntime> _runtime;
};

}  // namespace velka_test
