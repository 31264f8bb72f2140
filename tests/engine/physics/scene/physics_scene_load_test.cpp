/*
 * Checks the way from scene files to a running physics world: JSON fields and a mesh file are
 * loaded, the world is stepped, and the results are read back from the components, the physics
 * world and raycasts. The first test loads one scene with several kinds of collider, a body and a
 * character controller. The second makes sure that a mesh which can't be loaded turns up among the
 * problems of the scene build. Each test writes its own files to a temporary folder, which is
 * removed when the test ends.
 */
#include <atomic>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/math/math.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/register.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_loader.h"
#include "tests/support/test_world.h"

namespace engine {
namespace {

// A throw-away assets folder.
class Assets {
 public:
  Assets() {
    // Process id and counter together give each instance a folder of its own, also when test
    // processes run at the same time.
    static std::atomic<int> counter{0};
    _root = std::filesystem::temp_directory_path() /
            ("velka_physics_scene_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    std::filesystem::create_directories(_root);
  }
  ~Assets() {
    // Takes the error code so that a failed clean-up is ignored and doesn't throw from the
    // destructor.
    std::error_code error;
    std::filesystem::remove_all(_root, error);
  }
  // Creates the folders in the path first, since opening a file doesn't. The stream is a
  // temporary, so the text is on disk when the call returns.
  void Write(const std::string& path, const std::string& text) const {
    std::filesystem::create_directories((_root / path).parent_path());
    std::ofstream(_root / path) << text;
  }
  const std::filesystem::path& Root() const { return _root; }

 private:
  std::filesystem::path _root;
};

// The component types must be known before a scene names them; the static local keeps a second
// test from registering them again.
void RegisterOnce() {
  static const bool registered = [] {
    RegisterPhysicsComponents(ComponentRegistry::Instance());
    return true;
  }();
  (void)registered;
}

// The floor gives no size and relies on its scale: a unit box scaled to a height of 1 and centred
// at -0.5 has its top at y = 0.
constexpr const char* HOUSE = R"({"objects": [
  {"id": "floor", "layer": "Ground", "transform": {"position": [0, -0.5, 0], "scale": [20, 1, 20]},
   "components": [{"type": "BoxCollider"}]},
  {"id": "crate", "layer": "Item", "transform": {"position": [0, 3, 0]},
   "components": [{"type": "BoxCollider", "size": [0.5, 0.5, 0.5], "center": [0, 0.25, 0]},
                  {"type": "Rigidbody", "mass": 4, "drag": 0.5}]},
  {"id": "zone", "layer": "IgnoreRaycast", "transform": {"position": [5, 1, 0]},
   "components": [{"type": "SphereCollider", "radius": 2, "isTrigger": true}]},
  {"id": "pillar", "transform": {"position": [-5, 1.5, 0]},
   "components": [{"type": "CapsuleCollider", "radius": 0.3, "height": 3, "direction": 1}]},
  {"id": "player", "layer": "Player", "transform": {"position": [0, 0.1, -5]},
   "components": [{"type": "CharacterController", "height": 1.8, "radius": 0.4, "center": [0, 0.9, 0],
                   "stepOffset": 0.25, "slopeLimit": 50}]},
  {"id": "ramp", "transform": {"position": [0, 0, 5]}, "components": [{"type": "MeshCollider", "mesh": "meshes/ramp.obj"}]}
]})";

// A single face with four corners that climbs from y = 0 at z = 0 to y = 1 at z = 2. Its winding
// makes the front face upwards, so a ray from above can hit it.
constexpr const char* RAMP = "v -1 0 0\nv -1 1 2\nv 1 1 2\nv 1 0 0\nf 1 2 3 4\n";

TEST(PhysicsSceneLoad, SceneFilesBuildWorkingPhysicsComponentsFromTheirFields) {
  RegisterOnce();
  Assets assets;
  assets.Write("scenes/House.json", HOUSE);
  assets.Write("meshes/ramp.obj", RAMP);
  testing_support::TestWorld world;
  // The engine takes ownership; the returned pointer is used below to compare the physics world
  // itself with the scene file.
  auto* system = world.Engine().AddSystem(std::make_unique<PhysicsSystem>());
  SceneLoader loader(world.Engine(), assets.Root());
  const SceneBuild build = loader.LoadScene("scenes/House.json");
  ASSERT_TRUE(build.Ok()) << build.Problems.front().ToString();
  // Long enough for the crate to fall its 3 m, which takes about 0.8 s without drag, and come to
  // rest.
  world.StepSeconds(2.0);

  SceneObject* crate = world.Engine().FindObject("crate");
  ASSERT_TRUE(crate);
  auto* body = crate->GetComponent<Rigidbody>();
  EXPECT_FLOAT_EQ(body->GetMass(), 4.0f);
  EXPECT_FLOAT_EQ(system->World().GetDrag(body->GetPhysicsId()), 0.5f);
  // The box's centre is raised by half its size, so the object itself rests on the floor.
  EXPECT_NEAR(crate->GetTransform().Position().y, 0.0f, 0.02f);
  // The layer name in the file has been turned into its number and passed on to the collider, not
  // just kept on the object.
  EXPECT_EQ(system->World().GetColliderLayer(crate->GetComponent<BoxCollider>()->GetPhysicsId()), 13);

  // The zone's surface is 5 - 2 = 3 from the start of the ray, so 3.1 reaches it. As it is a
  // trigger on the IgnoreRaycast layer, the call needs both the wide mask and the trigger flag.
  EXPECT_FALSE(Physics::Raycast(Vector3(5.0f, 1.0f, -5.0f), kVectorForward, 3.0f, Physics::ALL_LAYERS));
  EXPECT_TRUE(Physics::Raycast(Vector3(5.0f, 1.0f, -5.0f), kVectorForward, 3.1f, Physics::ALL_LAYERS, true));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3(-5.0f, 1.5f, -5.0f), kVectorForward, hit));
  // 5 minus the capsule's radius of 0.3.
  EXPECT_NEAR(hit.Distance, 4.7f, 1e-3f);
  EXPECT_EQ(hit.GetSceneObject(), world.Engine().FindObject("pillar"));

  auto* controller = world.Engine().FindObject("player")->GetComponent<CharacterController>();
  // Read from the mover in the physics world, so the test fails if the controller loads a field
  // but doesn't hand it on.
  const MoverSettings mover = system->World().GetMoverSettings(controller->GetMoverId());
  EXPECT_FLOAT_EQ(mover.Height, 1.8f);
  EXPECT_FLOAT_EQ(mover.StepOffset, 0.25f);
  EXPECT_FLOAT_EQ(mover.SlopeLimit, 50.0f);
  EXPECT_EQ(mover.Layer, 8);
  EXPECT_TRUE(math::Equal(mover.Centre, Vector3(0.0f, 0.9f, 0.0f)));

  ASSERT_TRUE(world.Engine().FindObject("ramp")->GetComponent<MeshCollider>()->GetMesh());
  // The ramp stands at z = 5, so z = 6 is one unit along it, halfway up, where the surface is at y
  // = 0.5.
  ASSERT_TRUE(Physics::Raycast(Vector3(0.0f, 3.0f, 6.0f), -kVectorUp, hit));
  EXPECT_NEAR(hit.Point.y, 0.5f, 1e-3f);
}

TEST(PhysicsSceneLoad, AMissingOrBrokenMeshFileIsAProblemOfTheScene) {
  RegisterOnce();
  Assets assets;
  assets.Write("scenes/A.json",
               R"({"objects": [{"id": "m", "components": [{"type": "MeshCollider", "mesh": "meshes/none.obj"}]}]})");
  assets.Write("scenes/B.json",
               R"({"objects": [{"id": "m", "components": [{"type": "MeshCollider", "mesh": "meshes/bad.obj"}]}]})");
  // The face on the second line uses vertices 2 and 3, but only one is defined.
  assets.Write("meshes/bad.obj", "v 0 0 0\nf 1 2 3\n");
  testing_support::TestWorld world;
  world.Engine().AddSystem(std::make_unique<PhysicsSystem>());
  SceneLoader loader(world.Engine(), assets.Root());
  const SceneBuild missing = loader.LoadScene("scenes/A.json");
  ASSERT_FALSE(missing.Ok());
  EXPECT_NE(missing.Problems.front().ToString().find("none.obj"), std::string::npos);
  // The same loader is used again, so a failed load must not spoil the next one.
  const SceneBuild broken = loader.LoadScene("scenes/B.json");
  ASSERT_FALSE(broken.Ok());
  // The message has to give the line of the bad face as well as the file.
  EXPECT_NE(broken.Problems.front().ToString().find("bad.obj:2"), std::string::npos)
      << broken.Problems.front().ToString();
}

}  // namespace
}  // namespace engine
