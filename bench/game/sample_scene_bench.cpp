// The game scene headless: the cost of one frame while Velka walks her route and while she chases
// the player, and the time to load the scene, on the shipped assets. Each frame benchmark also
// reports the median and 95th percentile frame and how many times faster than real time the game
// runs headless.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/game_runtime.h"
#include "engine/automation/automation_server.h"
#include "engine/automation/json_line.h"
#include "engine/core/log.h"
#include "engine/scene/scene_manager.h"

namespace {

constexpr double FRAME = 1.0 / 60.0;

std::unique_ptr<app::GameRuntime> StartGame() {
  engine::SetLogToStderr(false);
  auto prefs = std::filesystem::temp_directory_path() / ("velka_sample_bench_" + std::to_string(::getpid()));
  std::filesystem::remove_all(prefs);
  app::AppOptions options;
  options.headless = true;
  options.automation = true;
  options.scene = "SampleScene";
  options.prefsDir = prefs.string();
  options.lang = "EN";
  options.seed = 3;
  auto runtime = std::make_unique<app::GameRuntime>(options);
  std::string error;
  if (!runtime->Start(error)) return nullptr;
  // The wake-up and the first days panel, then day one.
  for (int i = 0; i < 8 * 60; ++i) runtime->RunFrame(FRAME);
  return runtime;
}

// Frame times of one run, for the median and the tail that a mean hides.
class FrameTimes {
 public:
  void Start() { _start = std::chrono::steady_clock::now(); }
  void Stop() {
    _micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - _start).count());
  }
  void Report(benchmark::State& state) {
    if (_micros.empty()) return;
    double total = 0.0;
    for (double m : _micros) total += m;
    std::sort(_micros.begin(), _micros.end());
    state.counters["median_us"] = _micros[_micros.size() / 2];
    state.counters["p95_us"] = _micros[_micros.size() * 95 / 100];
    state.counters["game_seconds"] = static_cast<double>(_micros.size()) * FRAME;
    // Game seconds per real second when frames run back to back.
    state.counters["x_real_time"] = FRAME * 1e6 * static_cast<double>(_micros.size()) / total;
  }

 private:
  std::chrono::steady_clock::time_point _start;
  std::vector<double> _micros;
};

engine::Value Ask(app::GameRuntime& runtime, const std::string& line) {
  engine::Value answer;
  std::string error;
  engine::ParseJsonLine(runtime.Automation().Handle(line), answer, error);
  return answer;
}

engine::Vector3 PositionOf(app::GameRuntime& runtime, const std::string& path) {
  engine::Vector3 p{0.0f};
  if (const engine::Value* position = Ask(runtime, R"({"cmd":"find","path":")" + path + R"("})").Find("position")) {
    position->ToVector3(p);
  }
  return p;
}

void Teleport(app::GameRuntime& runtime, const std::string& path, float x, float y, float z, float yaw) {
  Ask(runtime, R"({"cmd":"teleport","path":")" + path + R"(","position":[)" + std::to_string(x) + "," + std::to_string(y) +
                   "," + std::to_string(z) + R"(],"rotation":[0,)" + std::to_string(yaw) + ",0]}");
}

double VelkaField(app::GameRuntime& runtime, const std::string& field) {
  const engine::Value* value =
      Ask(runtime, R"({"cmd":"get","path":"Velka","component":"Velka","field":")" + field + R"("})").Find("value");
  return value ? value->AsNumber() : 0.0;
}

void BM_SampleSceneFramePatrol(benchmark::State& state) {
  auto runtime = StartGame();
  if (!runtime) {
    state.SkipWithError("the game scene did not start");
    return;
  }
  FrameTimes times;
  for (auto _ : state) {
    times.Start();
    runtime->RunFrame(FRAME);
    times.Stop();
  }
  times.Report(state);
}
BENCHMARK(BM_SampleSceneFramePatrol)->Iterations(600)->Unit(benchmark::kMicrosecond);

// She hunts the player across the bedroom; whenever she comes within two metres he is put back
// at the room's far end (outside the timed frame), so that every timed frame is one of a chase:
// her sight test, her path to him and the strike she never gets to land.
void BM_SampleSceneFrameChase(benchmark::State& state) {
  auto runtime = StartGame();
  if (!runtime) {
    state.SkipWithError("the game scene did not start");
    return;
  }
  constexpr float FLOOR = 3.0f, BASE_OFFSET = 1.0f, NORTH_END = -0.4f, SOUTH_END = -5.2f, X = -5.0f;
  Teleport(*runtime, "Velka", X, FLOOR + BASE_OFFSET, SOUTH_END, 0.0f);
  const double hunting = VelkaField(*runtime, "BigLookradius");
  for (int i = 0; i < 120 && VelkaField(*runtime, "Lookradius") != hunting; ++i) runtime->RunFrame(FRAME);
  if (VelkaField(*runtime, "Lookradius") != hunting) {
    state.SkipWithError("she never saw the player");
    return;
  }
  FrameTimes times;
  int chasing = 0;
  for (auto _ : state) {
    times.Start();
    runtime->RunFrame(FRAME);
    times.Stop();
    state.PauseTiming();
    const engine::Vector3 velka = PositionOf(*runtime, "Velka");
    const engine::Vector3 player = PositionOf(*runtime, "Player");
    if (std::hypot(velka.x - player.x, velka.z - player.z) < 2.0f) {
      const bool toNorth = std::abs(velka.z - NORTH_END) > std::abs(velka.z - SOUTH_END);
      Teleport(*runtime, "Player", X, FLOOR, toNorth ? NORTH_END : SOUTH_END, toNorth ? 180.0f : 0.0f);
    }
    if (VelkaField(*runtime, "Lookradius") == hunting) ++chasing;
    state.ResumeTiming();
  }
  times.Report(state);
  state.counters["chasing_share"] = static_cast<double>(chasing) / static_cast<double>(state.iterations());
  const engine::Value* dead = Ask(*runtime, R"({"cmd":"get","path":"Player","component":"PlayerState","field":"PlayerDiedState"})").Find("value");
  if (dead && dead->AsBool()) state.SkipWithError("she killed the player: the frames were not all a chase");
}
BENCHMARK(BM_SampleSceneFrameChase)->Iterations(600)->Unit(benchmark::kMicrosecond);

void BM_SampleSceneLoad(benchmark::State& state) {
  auto runtime = StartGame();
  if (!runtime) {
    state.SkipWithError("the game scene did not start");
    return;
  }
  for (auto _ : state) {
    if (!runtime->Scenes().LoadSceneImmediately("SampleScene")) state.SkipWithError("the scene did not load");
  }
}
BENCHMARK(BM_SampleSceneLoad)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
