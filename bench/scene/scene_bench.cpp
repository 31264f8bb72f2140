// Scene loading and frame cost: a generated 5,000-object scene file read, built and checked;
// frames of 10,000 idle behaviours and of 1,000 routines that wait one frame at a time.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "engine/core/behaviour.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/ref.h"
#include "engine/scene/scene_file.h"
#include "engine/scene/scene_loader.h"
#include "tests/support/test_world.h"

namespace {

constexpr int ROOMS = 50;
constexpr int ITEMS_PER_ROOM = 99;  // with the rooms: 5,000 objects

// A typical designer-set behaviour: a few numbers, a string, a vector and a reference.
class Fixture : public engine::Behaviour {
 public:
  // The registered type and field names must match the keys that GeneratedScene writes, as the
  // loader finds them by these strings.
  static void Register(engine::ComponentRegistry& r) {
    r.Add<Fixture>("BenchFixture")
        .Field("label", &Fixture::label)
        .Field("speed", &Fixture::speed)
        .Field("count", &Fixture::count)
        .Field("offset", &Fixture::offset)
        .Field("partner", &Fixture::partner);
  }
  std::string label;
  float speed = 0.0f;
  int count = 0;
  engine::Vector3 offset{0.0f};
  engine::Ref<engine::SceneObject> partner;
};

// The empty override leaves only the engine's cost of calling a behaviour each frame.
class Idle : public engine::Behaviour {
 public:
  void OnFrame() override {}
};

// Starts one routine that never finishes, so the number of running routines stays equal to the
// number of objects.
class Waiter : public engine::Behaviour {
 public:
  void OnStart() override { StartRoutine(WaitForever()); }
  engine::Routine WaitForever() {
    for (;;) co_await engine::WaitNextFrame();
  }
};

// Writes the scene as JSON text: rooms at the top level, each with its items as children. Item ids
// include the room number to stay unique, while names repeat from room to room. Room 2, item 3
// gets id "item2_3", position x 1.5, a yaw of 3 and a partner reference to "room2", its own
// parent.
std::string GeneratedScene() {
  std::ostringstream out;
  out << "{\"objects\": [\n";
  for (int room = 0; room < ROOMS; ++room) {
    // The separator goes before every element but the first, as JSON allows no trailing comma.
    out << (room ? ",\n" : "") << "{\"id\": \"room" << room << "\", \"name\": \"Room" << room
        << "\", \"transform\": {\"position\": [" << room << ", 0, 0]}, \"children\": [";
    for (int item = 0; item < ITEMS_PER_ROOM; ++item) {
      out << (item ? "," : "") << "\n  {\"id\": \"item" << room << "_" << item << "\", \"name\": \"Item" << item
          << "\", \"layer\": \"Default\", \"transform\": {\"position\": [" << item * 0.5 << ", 1, 2], \"rotation\": [0, "
          << item << ", 0], \"scale\": [1, 1, 1]}, \"components\": [{\"type\": \"BenchFixture\", \"label\": \"item "
          << item << "\", \"speed\": 1.5, \"count\": " << item << ", \"offset\": [1, 2, 3], \"partner\": {\"ref\": \"room"
          << room << "\"}}]}";
    }
    out << "]}";
  }
  out << "\n]}\n";
  return out.str();
}

// The generated scene in an assets folder of its own, written once per run.
const std::filesystem::path& GeneratedAssets() {
  // The static initialiser runs once, however many benchmarks ask for the folder, so the component
  // is registered once too. Registration has to come before any load that meets a "BenchFixture"
  // entry.
  static const std::filesystem::path root = [] {
    Fixture::Register(engine::ComponentRegistry::Instance());
    auto dir = std::filesystem::temp_directory_path() / ("velka_scene_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "scenes");
    // The temporary stream closes at the end of this statement, so the file is complete before
    // anyone reads it.
    std::ofstream(dir / "scenes" / "Generated.json") << GeneratedScene();
    return dir;
  }();
  return root;
}

// Deletes the folder at program exit. The path is rebuilt here rather than taken from
// GeneratedAssets(), whose static is already destroyed by then, or would be created just for
// deletion if no benchmark had used it. The two path expressions must stay the same.
struct RemoveGeneratedAssets {
  ~RemoveGeneratedAssets() {
    std::error_code ec;
    // The error_code overload reports failure through ec instead of throwing out of a destructor;
    // a folder that was never created is no error.
    std::filesystem::remove_all(std::filesystem::temp_directory_path() / ("velka_scene_bench_" + std::to_string(::getpid())), ec);
  }
} g_removeGeneratedAssets;

void BM_ParseGeneratedScene(benchmark::State& state) {
  std::ifstream in(GeneratedAssets() / "scenes" / "Generated.json");
  std::stringstream text;
  text << in.rdbuf();
  // The text is read into memory before the loop, so the timing covers parsing without disk
  // access.
  const std::string json = text.str();
  for (auto _ : state) {
    engine::SceneFile file = engine::SceneFile::Parse(json, "scenes/Generated.json");
    benchmark::DoNotOptimize(file.Root());
  }
  state.counters["bytes"] = static_cast<double>(json.size());
}
BENCHMARK(BM_ParseGeneratedScene)->Unit(benchmark::kMillisecond);

// Read, build, resolve and activate (creation and enable hooks) into a fresh scene.
void BM_LoadGeneratedScene(benchmark::State& state) {
  const auto& root = GeneratedAssets();
  testing_support::TestWorld world;
  for (auto _ : state) {
    engine::SceneLoader loader(world.Engine(), root);
    engine::SceneBuild build = loader.LoadScene("scenes/Generated.json");
    if (!build.Ok()) state.SkipWithError(build.Problems.front().ToString().c_str());
    state.PauseTiming();
    // Clears out the objects just loaded, untimed, so that they do not pile up from one iteration
    // to the next.
    world.Engine().ReplaceActiveScene("Empty", -1);
    state.ResumeTiming();
  }
  // 50 rooms of 99 items plus the room itself: 5,000.
  state.counters["objects"] = ROOMS * (ITEMS_PER_ROOM + 1);
}
BENCHMARK(BM_LoadGeneratedScene)->Unit(benchmark::kMillisecond);

// What a scene change adds before replacing the scene: the same file built as never-live
// objects to learn its problems, then discarded.
void BM_CheckGeneratedScene(benchmark::State& state) {
  const auto& root = GeneratedAssets();
  testing_support::TestWorld world;
  for (auto _ : state) {
    engine::SceneLoader loader(world.Engine(), root);
    auto problems = loader.CheckScene("scenes/Generated.json");
    // A scene with problems would not measure the normal path, so the result is marked as an
    // error.
    if (!problems.empty()) state.SkipWithError(problems.front().ToString().c_str());
    state.PauseTiming();
    world.Step();  // frees the discarded objects
    state.ResumeTiming();
  }
}
BENCHMARK(BM_CheckGeneratedScene)->Unit(benchmark::kMillisecond);

void BM_FrameIdleBehaviours(benchmark::State& state) {
  testing_support::TestWorld world;
  for (int i = 0; i < state.range(0); ++i) world.Engine().CreateObject("idle")->AddComponent<Idle>();
  // Steps taken before timing keep first-frame work out of the measurement.
  world.Step(2);
  for (auto _ : state) world.Step();
  // Counts one item per behaviour per frame, so the report gives behaviours per second: 100 frames
  // of 10,000 make 1,000,000 items.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameIdleBehaviours)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_FrameWaitingRoutines(benchmark::State& state) {
  testing_support::TestWorld world;
  for (int i = 0; i < state.range(0); ++i) world.Engine().CreateObject("waiter")->AddComponent<Waiter>();
  world.Step(2);
  // Checked after the warm-up, when every Waiter should have its routine waiting; with fewer, the
  // frame time would be too low for the stated count.
  if (world.Engine().Routines().Count() != static_cast<size_t>(state.range(0))) state.SkipWithError("routines not running");
  for (auto _ : state) world.Step();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWaitingRoutines)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
