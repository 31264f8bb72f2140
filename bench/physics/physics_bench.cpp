// Ray casts and sphere overlaps in a house-sized static world, beside Bullet's bare ray test on the
// same boxes: BM_RaycastEngine / BM_RaycastBullet is the cost the engine adds per ray.
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/physics/house_scenario.h"
#include "engine/physics/internal/reference_ray_world.h"
#include "engine/physics/physics_world.h"

namespace engine::bench {
namespace {

// Metres, as long as the house is wide; both ray benchmarks must share it for their ratio to mean
// anything.
constexpr float RAY_LENGTH = 30.0f;
constexpr int QUERY_COUNT = 1024;

struct Query {
  Vector3 Origin;
  Vector3 Direction;
};

// The world and queries shared by the benchmarks below. Every box goes into both World and
// Reference with the same centre and size, so the two ray tests face the same geometry.
struct Fixture {
  HouseScenario House = BuildHouse();
  PhysicsWorld World;
  internal::ReferenceRayWorld Reference;
  std::vector<Query> Queries;

  Fixture() {
    for (const ScenarioBox& box : House.Boxes) {
      ColliderSettings settings;
      settings.Shape = BoxShape{box.Size, Vector3(0.0f)};
      settings.Position = box.Centre;
      World.CreateCollider(settings);
      Reference.AddBox(box.Centre, box.Size);
    }
    // A fixed seed of its own, apart from the house's, so changing the layout's draws leaves the
    // query draws alone.
    std::mt19937 random(11);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    std::normal_distribution<float> normal(0.0f, 1.0f);
    for (int i = 0; i < QUERY_COUNT; ++i) {
      const Vector3 origin = House.Min + (House.Max - House.Min) * Vector3(unit(random), unit(random), unit(random));
      // Normal draws spread the headings evenly around the horizon; scaling y by 0.3 keeps most
      // rays shallow, so they cross rooms rather than run straight into floors.
      Vector3 direction(normal(random), normal(random) * 0.3f, normal(random));
      // Unit length is needed because the Bullet benchmark multiplies the direction by RAY_LENGTH
      // to get its end point.
      Queries.push_back({origin, glm::normalize(direction)});
    }
  }
};

// Built on the first call and reused afterwards. Call it before the timing loop, or the first
// benchmark's time would include creating every collider.
Fixture& GetFixture() {
  static Fixture fixture;
  return fixture;
}

void BM_RaycastEngine(benchmark::State& state) {
  Fixture& f = GetFixture();
  size_t i = 0;
  int hits = 0;
  for (auto _ : state) {
    // Wraps round the query list: iteration 1,024 uses query 0 again.
    const Query& q = f.Queries[i++ % f.Queries.size()];
    const auto hit = f.World.Raycast(q.Origin, q.Direction, RAY_LENGTH);
    hits += hit.has_value();
    benchmark::DoNotOptimize(hit);
  }
  state.counters["boxes"] = static_cast<double>(f.House.Boxes.size());
  state.counters["hit_rate"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RaycastEngine);

void BM_RaycastBullet(benchmark::State& state) {
  Fixture& f = GetFixture();
  size_t i = 0;
  int hits = 0;
  for (auto _ : state) {
    const Query& q = f.Queries[i++ % f.Queries.size()];
    // This test takes two end points instead of a direction and a length. A negative fraction
    // counts as a miss, which keeps hit_rate comparable with the engine's.
    const float fraction = f.Reference.RayTest(q.Origin, q.Origin + q.Direction * RAY_LENGTH);
    hits += fraction >= 0.0f;
    benchmark::DoNotOptimize(fraction);
  }
  state.counters["hit_rate"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RaycastBullet);

// The same rays without a length argument, so Raycast's default applies.
void BM_RaycastEngineEndless(benchmark::State& state) {
  Fixture& f = GetFixture();
  size_t i = 0;
  for (auto _ : state) {
    const Query& q = f.Queries[i++ % f.Queries.size()];
    benchmark::DoNotOptimize(f.World.Raycast(q.Origin, q.Direction));
  }
}
BENCHMARK(BM_RaycastEngineEndless);

void BM_OverlapSphere(benchmark::State& state) {
  Fixture& f = GetFixture();
  // The argument is in tenths of a metre, since benchmark arguments are integers: 5, 15 and 40
  // give radii of 0.5, 1.5 and 4 m.
  const float radius = static_cast<float>(state.range(0)) / 10.0f;
  size_t i = 0;
  size_t found = 0;
  for (auto _ : state) {
    const Query& q = f.Queries[i++ % f.Queries.size()];
    const auto colliders = f.World.OverlapSphere(q.Origin, radius);
    found += colliders.size();
    benchmark::DoNotOptimize(colliders.data());
  }
  state.counters["found"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_OverlapSphere)->Arg(5)->Arg(15)->Arg(40);

void BM_CheckSphere(benchmark::State& state) {
  Fixture& f = GetFixture();
  size_t i = 0;
  for (auto _ : state) {
    const Query& q = f.Queries[i++ % f.Queries.size()];
    benchmark::DoNotOptimize(f.World.CheckSphere(q.Origin, 1.5f));
  }
}
BENCHMARK(BM_CheckSphere);

}  // namespace
}  // namespace engine::bench
