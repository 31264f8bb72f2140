// The game scene headless: the cost of one frame while Velka walks her route, and the time to load
// the scene, on the shipped assets.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "app/game_runtime.h"
#include "engine/automation/automation_server.h"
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

void BM_SampleSceneFramePatrol(benchmark::State& state) {
  auto runtime = StartGame();
  if (!runtime) {
    state.SkipWithError("the game scene did not start");
    return;
  }
  for (auto _ : state) runtime->RunFrame(FRAME);
  state.counters["game_seconds"] = static_cast<double>(state.iterations()) * FRAME;
}
BENCHMARK(BM_SampleSceneFramePatrol)->Iterations(600)->Unit(benchmark::kMicrosecond);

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
