// The greybox level as the engine reads it: the template loads with the markers the game places its
// behaviours at, its navigation mesh joins the rooms every road to an ending crosses, and a
// character with the player's capsule walks those roads through the doorways and up and down the
// stairs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/layers.h"
#include "engine/core/scene_object.h"
#include "engine/navigation/nav_mesh_builder.h"
#include "engine/navigation/nav_mesh_source.h"
#include "engine/navigation/navigation_system.h"
#include "engine/navigation/register.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/register.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/register.h"
#include "engine/scene/scene_loader.h"
#include "tests/support/test_world.h"

namespace engine {
namespace {

constexpr const char* HOUSE_FILE = "scenes/house/house_geometry.json";
constexpr const char* ROOT = "house_geometry/";

void RegisterOnce() {
  static const bool registered = [] {
    ComponentRegistry& registry = ComponentRegistry::Instance();
    RegisterRenderComponents(registry);
    RegisterNavigationComponents(registry);
    RegisterPhysicsComponents(registry);
    return true;
  }();
  (void)registered;
}

float Horizontal(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

std::string Text(const Vector3& v) {
  char text[64];
  std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
  return text;
}

// Walks its character controller through a list of points at walking speed.
class Follower : public Behaviour {
 public:
  std::vector<Vector3> Points;
  size_t Next = 0;
  float Speed = 3.5f;

  void OnFrame() override {
    auto* controller = GetComponent<CharacterController>();
    while (Next < Points.size() && Horizontal(GetTransform().Position(), Points[Next]) < 0.15f) ++Next;
    Vector3 velocity(0.0f);
    if (Next < Points.size()) {
      Vector3 to = Points[Next] - GetTransform().Position();
      to.y = 0.0f;
      velocity = to * (Speed / std::max(1e-3f, std::hypot(to.x, to.z)));
    }
    controller->SimpleMove(velocity);
  }
};

// One house for the whole suite: it is loaded and its navigation mesh baked once.
class HouseLevel : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    RegisterOnce();
    world = std::make_unique<testing_support::TestWorld>();
    // The physics system publishes the layer names ("Ground") the file uses.
    world->Engine().AddSystem(std::make_unique<PhysicsSystem>());
    navigation = world->Engine().AddSystem(std::make_unique<NavigationSystem>());
    SceneLoader loader(world->Engine());
    SceneObject* master = loader.LoadTemplate(HOUSE_FILE, &problems);
    if (master) {
      house = world->Engine().Instantiate(*master);
      bake = navigation->Build(world->Engine().ActiveScene());
    }
  }
  static void TearDownTestSuite() {
    house = nullptr;
    world.reset();
  }

  void SetUp() override {
    for (const SceneProblem& p : problems) ADD_FAILURE() << p.ToString();
    ASSERT_NE(house, nullptr) << HOUSE_FILE << " did not load";
  }

  static SceneObject* Find(const std::string& path) { return world->Engine().FindObject(ROOT + path); }
  static Vector3 At(const std::string& path) {
    SceneObject* o = Find(path);
    EXPECT_NE(o, nullptr) << "missing marker " << path;
    return o ? o->GetTransform().Position() : Vector3(0.0f);
  }

  static inline std::unique_ptr<testing_support::TestWorld> world;
  static inline NavigationSystem* navigation = nullptr;
  static inline SceneObject* house = nullptr;
  static inline std::vector<SceneProblem> problems;
  static inline NavMeshCacheOutcome bake = NavMeshCacheOutcome::Failed;
};

TEST_F(HouseLevel, LoadsAsATemplateWithTheMarkersTheGameUses) {
  const char* markers[] = {
      "player_start", "wake_camera_spot", "velka_route/p0", "velka_route/p1", "velka_route/p2", "velka_route/p3",
      "velka_route/p4", "velka_route/p5", "velka_route/p6", "velka_route/p7", "hide_wardrobe_bedroom",
      "hide_under_bed", "hide_kitchen_cupboard", "hide_car", "hide_kids_wardrobe", "item_spots/study_key",
      "item_spots/pantry_key", "item_spots/garage_key", "item_spots/hammer", "item_spots/pliers",
      "item_spots/screwdriver", "item_spots/canister", "item_spots/injector", "fragile_spots/vase_1",
      "fragile_spots/vase_2", "fragile_spots/vase_3", "door_spots/main_door", "door_spots/study",
      "door_spots/pantry", "door_spots/garage_side", "door_spots/garage_main", "door_spots/dornak_cell",
      "final_trigger_spot", "dornak_cell_spot", "cat_room_spot", "cat/look_volume", "volumes/exit_room",
      "fuel_barrel_spot", "car_spot", "road/finish_trigger_spot", "doll_field/doll", "rope_anchor_spot",
      "electric/main_switch_spot", "study_safe_spot"};
  for (const char* m : markers) EXPECT_NE(Find(m), nullptr) << "missing marker " << m;

  // Every box is drawn, collides and feeds the navigation bake; floors and ramps are on the
  // Ground layer and walkable, everything else is an obstacle on Default.
  const int ground = Layers::NameToLayer("Ground");
  ASSERT_GE(ground, 0);
  std::vector<MeshRenderer*> boxes = house->GetComponentsInChildren<MeshRenderer>();
  EXPECT_GT(boxes.size(), 300u);
  int walkable = 0;
  for (MeshRenderer* box : boxes) {
    const SceneObject& o = box->GetSceneObject();
    auto* source = o.GetComponent<NavMeshSource>();
    ASSERT_NE(source, nullptr) << o.GetPath();
    EXPECT_NE(o.GetComponent<BoxCollider>(), nullptr) << o.GetPath();
    EXPECT_EQ(o.GetLayer(), source->Walkable ? ground : Layers::DEFAULT) << o.GetPath();
    walkable += source->Walkable ? 1 : 0;
  }
  EXPECT_GT(walkable, 30);

  // Warm point lights in the rooms and the moon, the one directional light.
  int directional = 0;
  for (Light* light : house->GetComponentsInChildren<Light>()) directional += light->type == LightType::Directional;
  EXPECT_EQ(directional, 1);
  EXPECT_GT(house->GetComponentsInChildren<Light>().size(), 20u);
}

TEST_F(HouseLevel, NavigationJoinsTheRoomsOnEveryRoadToAnEnding) {
  ASSERT_EQ(bake, NavMeshCacheOutcome::Built);
  struct Case {
    std::string from, to;
    NavPathStatus expected;
  };
  std::vector<Case> cases;
  for (int i = 0; i < 8; ++i) {
    cases.push_back({"velka_route/p" + std::to_string(i), "velka_route/p" + std::to_string((i + 1) % 8),
                     NavPathStatus::Complete});
  }
  const Case roads[] = {
      {"player_start", "dornak_cell_spot", NavPathStatus::Complete},         // both staircases
      {"player_start", "item_spots/canister", NavPathStatus::Complete},      // basement storage
      {"player_start", "final_trigger_spot", NavPathStatus::Complete},       // out of the main door
      {"final_trigger_spot", "car/driver_door_spot", NavPathStatus::Complete},
      {"final_trigger_spot", "door_spots/shed", NavPathStatus::Complete},
      {"doll_field/start_line", "doll_field/finish_line", NavPathStatus::Complete},
      {"road/car_exit_spot", "road/finish_trigger_spot", NavPathStatus::Complete},
      {"cat/default_spot", "cat/velka_call_spot", NavPathStatus::Complete},
      {"player_start", "study_safe_spot", NavPathStatus::Complete},
      // The attic is reached by the ladder under its hatch, never on foot.
      {"player_start", "rope_anchor_spot", NavPathStatus::Partial},
  };
  cases.insert(cases.end(), std::begin(roads), std::end(roads));
  const NavMesh& mesh = navigation->GetNavMesh();
  for (const Case& c : cases) {
    const Vector3 from = At(c.from), to = At(c.to);
    NavPath path = mesh.CalculatePath(from, to, Vector3(0.6f, 0.5f, 0.6f));
    EXPECT_EQ(path.Status, c.expected) << c.from << " -> " << c.to << ": " << ToString(path.Status);
    if (c.expected == NavPathStatus::Complete && !path.Corners.empty()) {
      EXPECT_LT(Horizontal(path.Corners.back(), to), 0.6f) << c.from << " -> " << c.to;
      EXPECT_NEAR(path.Corners.back().y, to.y, 0.3f) << c.from << " -> " << c.to;
    }
  }
}

TEST_F(HouseLevel, ACharacterWithThePlayersCapsuleWalksTheRoadsThroughDoorsAndStairs) {
  // The player's capsule (assets/templates/player.json) with the default step offset (0.3 m),
  // slope limit (45 degrees) and skin (0.08 m). It walks a route from a mesh baked for its own
  // footprint, so the route keeps it off the door jambs.
  const float radius = 0.35f, height = 1.8f, skin = 0.08f;
  NavMeshSettings fit;
  fit.AgentRadius = radius + skin + 0.02f;
  fit.AgentHeight = height + skin;
  fit.AgentMaxClimb = 0.3f;
  NavMeshBuildResult walkable = NavMeshBuilder::Build(NavigationSystem::CollectGeometry(world->Engine().ActiveScene()), fit);
  ASSERT_TRUE(walkable.Ok()) << walkable.Error;
  struct Case {
    std::string from, to;
  };
  const Case cases[] = {
      {"player_start", "dornak_cell_spot"},       // down the ramp, through the kitchen, down the stairwell
      {"dornak_cell_spot", "final_trigger_spot"},  // back up and out of the main door
      {"final_trigger_spot", "car/driver_door_spot"},
  };
  for (const Case& c : cases) {
    const Vector3 from = At(c.from), to = At(c.to);
    NavPath path = walkable.Mesh.CalculatePath(from, to);
    ASSERT_EQ(path.Status, NavPathStatus::Complete)
        << c.from << " -> " << c.to << " ends at " << Text(path.Corners.empty() ? from : path.Corners.back());

    SceneObject* walker = world->Engine().CreateObject("walker");
    walker->GetTransform().SetPosition(from + Vector3(0.0f, 0.05f, 0.0f));
    auto* controller = walker->AddComponent<CharacterController>();
    controller->SetHeight(height);
    controller->SetRadius(radius);
    controller->SetCentre(Vector3(0.0f, height / 2, 0.0f));  // feet at the object
    auto* follower = walker->AddComponent<Follower>();
    follower->Points = path.Corners;

    const float budget = path.Length() / follower->Speed * 2.0f + 5.0f;
    for (int frame = 0; frame < static_cast<int>(budget * 60.0f) && follower->Next < path.Corners.size(); ++frame) {
      world->Step();
    }
    const Vector3 end = walker->GetTransform().Position();
    std::string touching;
    for (const ControllerColliderHit& hit : controller->GetHits()) {
      if (Collider* other = hit.HitCollider.Get()) touching += " " + other->GetSceneObject().GetPath() + " at " + Text(hit.Point);
    }
    EXPECT_EQ(follower->Next, path.Corners.size()) << c.from << " -> " << c.to << ": stuck at " << Text(end)
                                                   << " before corner " << follower->Next << " of "
                                                   << path.Corners.size() << ", touching" << touching;
    EXPECT_LT(Horizontal(end, to), 0.8f) << c.from << " -> " << c.to;
    EXPECT_NEAR(end.y, to.y, 0.25f) << c.from << " -> " << c.to;
    world->Engine().Destroy(walker);
    world->Step();
  }
}

}  // namespace
}  // namespace engine
