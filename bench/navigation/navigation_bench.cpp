// Navigation costs on a house-sized floor plan (60 x 60 m, 36 rooms with doorways and tables):
// baking, a path query across the house beside the plain Detour A* search it is built on, and
// one frame of 10 walking agents.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>

#include "engine/navigation/internal/detour_nav_mesh.h"
#include "engine/navigation/internal/recast_baker.h"
#include "engine/navigation/nav_agent_sim.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_builder.h"
#include "tests/engine/navigation/nav_test_scenes.h"

namespace {

using engine::Vector3;

constexpr int ROOMS = 6;
constexpr float ROOM_SIZE = 10.0f;

const engine::NavGeometry& House() {
  static const engine::NavGeometry house = engine::nav_test::RoomGrid(ROOMS, ROOMS, ROOM_SIZE);
  return house;
}

const engine::NavMesh& HouseMesh() {
  static const engine::NavMesh mesh = [] {
    engine::NavMeshBuildResult result = engine::NavMeshBuilder::Build(House());
    if (!result.Ok()) std::abort();
    return std::move(result.Mesh);
  }();
  return mesh;
}

// Opposite corners of the house: the path zigzags through about a dozen doorways.
const Vector3 FROM = engine::nav_test::RoomGridPoint(0, 0, ROOM_SIZE);
const Vector3 TO = engine::nav_test::RoomGridPoint(ROOMS - 1, ROOMS - 1, ROOM_SIZE);

void BM_BakeHouse(benchmark::State& state) {
  for (auto _ : state) {
    engine::NavMeshBuildResult result = engine::NavMeshBuilder::Build(House());
    benchmark::DoNotOptimize(result.Mesh.PolygonCount());
  }
  state.counters["polygons"] = HouseMesh().PolygonCount();
  state.counters["triangles"] = House().TriangleCount();
}
BENCHMARK(BM_BakeHouse)->Unit(benchmark::kMillisecond);

void BM_LoadHouseFromBytes(benchmark::State& state) {
  const std::vector<std::uint8_t> bytes = HouseMesh().Serialize();
  for (auto _ : state) {
    engine::NavMeshLoadResult loaded = engine::NavMesh::Deserialize(bytes);
    benchmark::DoNotOptimize(loaded.Mesh.PolygonCount());
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_LoadHouseFromBytes)->Unit(benchmark::kMicrosecond);

// The engine query: snap both ends, A*, string pulling, corners out.
void BM_CalculatePathAcrossHouse(benchmark::State& state) {
  const engine::NavMesh& mesh = HouseMesh();
  size_t corners = 0;
  for (auto _ : state) {
    const engine::NavPath path = mesh.CalculatePath(FROM, TO);
    corners = path.Corners.size();
    benchmark::DoNotOptimize(corners);
  }
  state.counters["corners"] = static_cast<double>(corners);
  state.counters["length_m"] = mesh.CalculatePath(FROM, TO).Length();
}
BENCHMARK(BM_CalculatePathAcrossHouse)->Unit(benchmark::kMicrosecond);

// Plain dtNavMeshQuery::findPath between the same polygons into a caller's buffer: the floor
// under the engine query's cost.
void BM_RawDetourFindPathAcrossHouse(benchmark::State& state) {
  const engine::internal::BakeResult baked = engine::internal::RecastBaker::Bake(House(), engine::NavMeshSettings{});
  std::string error;
  const std::unique_ptr<engine::internal::DetourNavMesh> detour =
      engine::internal::DetourNavMesh::Create(baked.TileData, error);
  if (!detour) {
    state.SkipWithError(error.c_str());
    return;
  }
  const auto start = detour->FindNearest(FROM, engine::NavMesh::DEFAULT_SEARCH_EXTENTS);
  const auto end = detour->FindNearest(TO, engine::NavMesh::DEFAULT_SEARCH_EXTENTS);
  std::array<engine::internal::PolyRef, engine::internal::DetourNavMesh::MAX_PATH_POLYS> polys{};
  int count = 0;
  for (auto _ : state) {
    count = detour->RunFindPath(*start, *end, polys).Count;
    benchmark::DoNotOptimize(count);
  }
  state.counters["polys"] = count;
}
BENCHMARK(BM_RawDetourFindPathAcrossHouse)->Unit(benchmark::kMicrosecond);

// A destination in a closed-off spot: the whole reachable house is searched, then the search
// for the nearest reachable point runs.
void BM_CalculatePartialPath(benchmark::State& state) {
  engine::NavGeometry geometry = House();
  // A walled-in closet in the far room.
  const Vector3 c = engine::nav_test::RoomGridPoint(ROOMS - 1, ROOMS - 1, ROOM_SIZE);
  engine::nav_test::AddWallAlongX(geometry, c.z - 1.5f, c.x - 1.5f, c.x + 1.5f);
  engine::nav_test::AddWallAlongX(geometry, c.z + 1.5f, c.x - 1.5f, c.x + 1.5f);
  engine::nav_test::AddWallAlongZ(geometry, c.x - 1.5f, c.z - 1.5f, c.z + 1.5f);
  engine::nav_test::AddWallAlongZ(geometry, c.x + 1.5f, c.z - 1.5f, c.z + 1.5f);
  const engine::NavMeshBuildResult built = engine::NavMeshBuilder::Build(geometry);
  engine::NavPathStatus status = engine::NavPathStatus::Invalid;
  for (auto _ : state) {
    status = built.Mesh.CalculatePath(FROM, c).Status;
    benchmark::DoNotOptimize(status);
  }
  if (status != engine::NavPathStatus::Partial) state.SkipWithError("expected a partial path");
}
BENCHMARK(BM_CalculatePartialPath)->Unit(benchmark::kMicrosecond);

// One 60 Hz frame of agents walking between rooms; an agent that arrives picks another room,
// so the cost includes the occasional path search as it would in a game.
void BM_AgentsFrame(benchmark::State& state) {
  const int agentCount = static_cast<int>(state.range(0));
  engine::NavAgentSim sim(&HouseMesh());
  std::uint32_t seed = 12345;
  auto nextRoom = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    const int room = static_cast<int>((seed >> 8) % (ROOMS * ROOMS));
    return engine::nav_test::RoomGridPoint(room % ROOMS, room / ROOMS, ROOM_SIZE);
  };
  for (int i = 0; i < agentCount; ++i) {
    engine::NavAgent* agent = sim.CreateAgent(nextRoom());
    agent->SetDestination(nextRoom());
  }
  std::int64_t arrivals = 0;
  for (auto _ : state) {
    sim.Update(1.0f / 60.0f);
    for (const auto& agent : sim.Agents()) {
      if (agent->RemainingDistance() <= agent->Settings().StoppingDistance) {
        agent->SetDestination(nextRoom());
        ++arrivals;
      }
    }
  }
  state.counters["arrivals"] = static_cast<double>(arrivals);
}
BENCHMARK(BM_AgentsFrame)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

}  // namespace
