// Frame time of the frontend: one game frame plus drawing the lit test room at 1280 × 720 until
// the GPU has finished it, on whatever OpenGL the display offers — Mesa's software renderer
// under xvfb-run. Without a display it says so and skips.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "tests/app/window/gl_frontend.h"
#include "tests/app/window/lit_room_scene.h"

namespace {

void BM_FrontendFrame(benchmark::State& state) {
  if (!testing_support::HasDisplay()) {
    state.SkipWithError("no display: run under xvfb-run -a");
    return;
  }
  const int width = static_cast<int>(state.range(0));
  const int height = static_cast<int>(state.range(1));
  std::string prefs = (std::filesystem::temp_directory_path() / "velka-frontend-bench").string();
  testing_support::GlFrontend frontend(width, height, prefs);
  if (!frontend.Ready()) {
    state.SkipWithError(frontend.Error().c_str());
    return;
  }
  testing_support::LitRoomScene::Build(frontend.Runtime().GetEngine());
  frontend.Step(10);  // shaders compiled, meshes uploaded, glyph atlases baked
  for (auto _ : state) {
    frontend.Step();
    frontend.Renderer().Finish();
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_FrontendFrame)->Args({1280, 720})->Args({640, 360})->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
