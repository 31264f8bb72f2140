// One physics step of a house-sized scene through the component layer: about 2,000 static box
// colliders as scene objects, a few dozen crates resting or falling, and a player whose transform
// changes every step (so the transform sync cannot be skipped).
#include <memory>

#include <benchmark/benchmark.h>

#include "bench/physics/house_scenario.h"
#include "engine/core/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"

namespace engine::bench {
namespace {

void BM_SceneStep(benchmark::State& state) {
  Engine engine;
  engine.AddSystem(std::make_unique<PhysicsSystem>());
  const HouseScenario house = BuildHouse();
  for (const ScenarioBox& box : house.Boxes) {
    SceneObject* object = engine.CreateObject("box");
    object->GetTransform().SetPosition(box.Centre);
    object->AddComponent<BoxCollider>()->SetSize(box.Size);
  }
  const int crates = static_cast<int>(state.range(0));
  for (int i = 0; i < crates; ++i) {
    SceneObject* crate = engine.CreateObject("crate");
    crate->GetTransform().SetPosition(Vector3(1.0f + (i % 10) * 2.5f, 1.5f + (i / 10) * 3.0f, 2.0f));
    crate->AddComponent<BoxCollider>()->SetSize(Vector3(0.5f));
    crate->AddComponent<Rigidbody>();
  }
  SceneObject* player = engine.CreateObject("player");
  player->GetTransform().SetPosition(Vector3(2.0f, 0.1f, 10.0f));
  auto* controller = player->AddComponent<CharacterController>();
  controller->SetCentre(Vector3(0.0f, 1.0f, 0.0f));
  float direction = 1.0f;
  int frame = 0;
  for (auto _ : state) {
    // One frame of 0.02 s: exactly one fixed step.
    if (++frame % 100 == 0) direction = -direction;
    controller->Move(Vector3(0.0f, -0.02f, 0.03f * direction));
    engine.RunFrame(0.02);
  }
  state.counters["colliders"] = static_cast<double>(house.Boxes.size() + crates);
}
BENCHMARK(BM_SceneStep)->Arg(0)->Arg(40)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine::bench
