// Her per-frame decision on the test scene's real template — patrolling, chasing a player she sees,
// remembering a hidden one, and following one who went behind a wall (the frame that asks for a
// path) — beside the raw ray cast and path query such a frame contains. The world is frozen (time
// scale 0, so no time passes and nothing moves): every iteration decides the same frame again.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/game_runtime.h"
#include "enemies/velka.h"
#include "engine/automation/automation_server.h"
#include "engine/automation/json_line.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/math/math.h"
#include "engine/navigation/nav_agent.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_path.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "player/player_state.h"
#include "tests/enemies/velka_assets.h"

namespace {

using engine::Vector3;

class Scene {
 public:
  Scene() {
    ::setenv("VELKA_ASSETS", _assets.Root().c_str(), 1);
    app::AppOptions options;
    options.headless = true;
    options.automation = true;
    options.seed = 3;
    _runtime = std::make_unique<app::GameRuntime>(options);
    std::string error;
    if (!_runtime->Start(error)) std::abort();
    Velka = Find("Velka").GetComponent<::Velka>();
    Agent = Find("Velka").GetComponent<engine::NavMeshAgent>();
    Player = Find("Player").GetComponent<PlayerState>();
  }

  // Her at (x, z) facing yaw, the player at (px, pz), visible or not; the physics world is brought
  // up to date, then time stops.
  void Place(float x, float z, float yaw, float px, float pz, bool visible) {
    engine::Time::SetTimeScale(1.0f);
    Frames(2);
    Teleport("Player", {px, 0.05f, pz});
    Teleport("Velka", {x, 1.0f, z});
    Agent->IsStopped = true;
    Agent->GetAgent()->SetYaw(yaw);
    Player->IsVisiblePlayer = visible;
    Frames(3);
    engine::Time::SetTimeScale(0.0f);
    Frames(2);
  }
  // One of her state fields, read as the automation protocol reads it.
  engine::Value Field(const std::string& field) {
    engine::Value answer;
    std::string error;
    engine::ParseJsonLine(_runtime->Automation().Handle(R"({"cmd":"get","path":"Velka","component":"Velka","field":")" + field + R"("})"),
                          answer, error);
    const engine::Value* value = answer.Find("value");
    return value ? *value : engine::Value();
  }
  Vector3 PlayerPosition() const { return Player->GetTransform().Position(); }
  Vector3 VelkaPosition() const { return Velka->GetTransform().Position(); }

  ::Velka* Velka = nullptr;
  engine::NavMeshAgent* Agent = nullptr;
  PlayerState* Player = nullptr;

 private:
  engine::SceneObject& Find(const std::string& path) { return *_runtime->Automation().FindPath(path); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) _runtime->RunFrame(1.0 / 60.0);
  }
  void Teleport(const std::string& path, Vector3 p) {
    _runtime->Automation().Handle(R"({"cmd":"teleport","path":")" + path + R"(","position":[)" + std::to_string(p.x) + "," +
                                  std::to_string(p.y) + "," + std::to_string(p.z) + "]}");
  }

  velka_test::VelkaAssets _assets;
  std::unique_ptr<app::GameRuntime> _runtime;
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}

// The player in the closed room: far, behind walls, and she walks her route.
void PlacePatrol(Scene& s) { s.Place(-8.0f, -8.0f, 0.0f, 10.0f, 10.0f, true); }
// The player 8 m ahead in the open.
void PlaceChase(Scene& s) { s.Place(-8.0f, -8.0f, 0.0f, -8.0f, 0.0f, true); }
// Seen 8 m ahead, then hidden: no sight test, the remembered chase follows him.
void PlaceRemember(Scene& s) {
  PlaceChase(s);
  s.Player->IsVisiblePlayer = false;
}
// Seen, then behind the wall between the rooms: the sight test's ray meets the wall, and a path
// through the door gap keeps her following.
void PlaceBehindWall(Scene& s) {
  s.Place(-4.0f, 10.0f, 90.0f, -0.8f, 10.0f, true);
  s.Place(-4.0f, 10.0f, 90.0f, 3.0f, 10.0f, true);
}

// `hunting`: she must be hunting (with time left to remember) after the placement, or must not.
void Decide(benchmark::State& state, void (*place)(Scene&), bool hunting) {
  Scene& s = TheScene();
  place(s);
  s.Velka->OnFrame();
  if (s.Field("_stateEnemyAttack").AsBool() != hunting || (s.Field("_currentVisibleTime").AsNumber() > 0.0) != hunting) {
    state.SkipWithError("the scene is not in the situation this benchmark measures");
    return;
  }
  for (auto _ : state) s.Velka->OnFrame();
}

void BM_VelkaFramePatrolling(benchmark::State& state) { Decide(state, PlacePatrol, false); }
void BM_VelkaFrameChasing(benchmark::State& state) { Decide(state, PlaceChase, true); }
void BM_VelkaFrameRemembering(benchmark::State& state) { Decide(state, PlaceRemember, true); }
void BM_VelkaFrameFollowingBehindAWall(benchmark::State& state) { Decide(state, PlaceBehindWall, true); }

// Her sight ray of the chasing frame alone.
void BM_RawSightRay(benchmark::State& state) {
  Scene& s = TheScene();
  PlaceChase(s);
  const Vector3 from = s.VelkaPosition();
  const Vector3 to = s.PlayerPosition();
  const Vector3 direction = engine::math::Normalize(to - from);
  for (auto _ : state) {
    engine::RaycastHit hit;
    benchmark::DoNotOptimize(engine::Physics::Raycast(from, direction, hit, 15.0f));
  }
}

// The path query of the frame behind the wall alone.
void BM_RawPathQuery(benchmark::State& state) {
  Scene& s = TheScene();
  PlaceBehindWall(s);
  const Vector3 to = s.PlayerPosition();
  for (auto _ : state) {
    engine::NavPath path;
    benchmark::DoNotOptimize(s.Agent->CalculatePath(to, path));
  }
}

// The destination she sets on every deciding frame (a path plan of the agent) alone.
void BM_RawSetDestination(benchmark::State& state) {
  Scene& s = TheScene();
  PlaceChase(s);
  const Vector3 to = s.PlayerPosition();
  for (auto _ : state) benchmark::DoNotOptimize(s.Agent->SetDestination(to));
}

BENCHMARK(BM_VelkaFramePatrolling);
BENCHMARK(BM_VelkaFrameChasing);
BENCHMARK(BM_VelkaFrameRemembering);
BENCHMARK(BM_VelkaFrameFollowingBehindAWall);
BENCHMARK(BM_RawSightRay);
BENCHMARK(BM_RawPathQuery);
BENCHMARK(BM_RawSetDestination);

}  // namespace
