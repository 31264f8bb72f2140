/*
 * Loads a small scene in which an enemy with a kinematic body is walked into a static door by
 * moving its transform, and checks who is told of the collision. The scene is written to a
 * temporary folder with the agentDriven flag filled in, loaded through SceneLoader, and given a
 * contact log on both objects. The tests then move the enemy frame by frame and read the logs. The
 * flag is the one difference between the two scenes, so it alone accounts for the different
 * outcome.
 */
#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/core/component_registry.h"
#include "engine/physics/register.h"
#include "engine/scene/scene_loader.h"
#include "tests/engine/physics/scene_physics_fixture.h"

namespace engine {
namespace {

// The static local runs the registration once per process, however many tests call this.
void RegisterOnce() {
  static const bool registered = [] {
    RegisterPhysicsComponents(ComponentRegistry::Instance());
    return true;
  }();
  (void)registered;
}

// An enemy whose kinematic body follows its transform, as a navigation agent moves it, towards a door.
constexpr const char* CORRIDOR = R"({"objects": [
  {"id": "door", "transform": {"position": [3, 1, 0]},
   "components": [{"type": "BoxCollider", "size": [0.2, 2, 2]}]},
  {"id": "enemy", "transform": {"position": [0, 1, 0]},
   "components": [{"type": "BoxCollider", "size": [0.8, 1.8, 0.8]},
                  {"type": "Rigidbody", "useGravity": false, "isKinematic": true, "agentDriven": AGENT}]}
]})";

struct Corridor {
  std::filesystem::path Root;
  test::ScenePhysics Scene;
  SceneObject* Enemy = nullptr;
  SceneObject* Door = nullptr;
  test::ContactLog* EnemyLog = nullptr;
  test::ContactLog* DoorLog = nullptr;

  // Leaves the logs null if either object is not found, so a test has to assert Enemy and Door
  // before using them.
  explicit Corridor(bool agentDriven) {
    RegisterOnce();
    // The process id separates test runs going on side by side, and the counter separates the
    // fixtures within one run.
    static std::atomic<int> counter{0};
    Root = std::filesystem::temp_directory_path() /
           ("velka_agent_body_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    std::filesystem::create_directories(Root / "scenes");
    std::string text = CORRIDOR;
    text.replace(text.find("AGENT"), 5, agentDriven ? "true" : "false");
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the loader reads it.
    std::ofstream(Root / "scenes/Corridor.json") << text;
    SceneLoader loader(Scene.World.Engine(), Root);
    const SceneBuild build = loader.LoadScene("scenes/Corridor.json");
    EXPECT_TRUE(build.Ok()) << (build.Ok() ? "" : build.Problems.front().ToString());
    Enemy = Scene.World.Engine().FindObject("enemy");
    Door = Scene.World.Engine().FindObject("door");
    if (!Enemy || !Door) return;
    EnemyLog = Enemy->AddComponent<test::ContactLog>();
    DoorLog = Door->AddComponent<test::ContactLog>();
  }
  ~Corridor() {
    std::error_code error;
    // The overload with an error code is used so that a failed removal doesn't throw out of the
    // destructor.
    std::filesystem::remove_all(Root, error);
  }

  // One frame per move of the transform.
  void WalkTo(float x, int frames) {
    // Read once before the loop, because the transform it comes from is moved in every pass. The
    // last pass has i equal to frames and ends at x.
    const float start = Enemy->GetTransform().Position().x;
    for (int i = 1; i <= frames; ++i) {
      Enemy->GetTransform().SetPosition(Vector3(start + (x - start) * static_cast<float>(i) / frames, 1.0f, 0.0f));
      Scene.World.Step(1);
    }
  }
};

TEST(AgentDrivenBodyScene, AnAgentDrivenEnemyWalkingIntoADoorTellsBothOfTheirCollision) {
  Corridor corridor(true);
  ASSERT_TRUE(corridor.Enemy && corridor.Door);
  auto* body = corridor.Enemy->GetComponent<Rigidbody>();
  ASSERT_TRUE(body);
  EXPECT_TRUE(body->IsAgentDriven());
  EXPECT_TRUE(corridor.Scene.System->World().IsAgentDriven(body->GetPhysicsId()));
  // The door's near face is at 2.9 and the enemy is 0.4 deep on that side, so they touch at x =
  // 2.5. At 2.0 there is still half a metre between them.
  corridor.WalkTo(2.0f, 20);  // still clear of the door
  EXPECT_TRUE(corridor.EnemyLog->Lines.empty());
  corridor.WalkTo(3.0f, 20);
  corridor.Scene.World.Step(10);
  // Exactly one line each, although the two go on overlapping for ten more steps.
  ASSERT_EQ(corridor.EnemyLog->Lines, std::vector<std::string>{"collision-enter door"});
  ASSERT_EQ(corridor.DoorLog->Lines, std::vector<std::string>{"collision-enter enemy"});
  EXPECT_EQ(corridor.EnemyLog->Last.OtherCollider, corridor.Door->GetComponent<BoxCollider>());
  // The door has a collider but no Rigidbody, so the enemy is given none, while the door is given
  // the enemy's.
  EXPECT_EQ(corridor.EnemyLog->Last.OtherRigidbody, nullptr);
  EXPECT_EQ(corridor.DoorLog->Last.OtherRigidbody, body);
  // It walked where it was moved; the door did not move.
  EXPECT_NEAR(corridor.Enemy->GetTransform().Position().x, 3.0f, 1e-4f);
  EXPECT_NEAR(corridor.Door->GetTransform().Position().x, 3.0f, 1e-6f);
  // Out and back in: one more enter each.
  corridor.WalkTo(6.0f, 30);
  corridor.WalkTo(3.0f, 30);
  EXPECT_EQ(corridor.EnemyLog->Lines.size(), 2u);
  EXPECT_EQ(corridor.DoorLog->Lines.size(), 2u);
}

TEST(AgentDrivenBodyScene, WithoutTheFlagAKinematicEnemyWalksIntoTheDoorUnheard) {
  Corridor corridor(false);
  ASSERT_TRUE(corridor.Enemy && corridor.Door);
  EXPECT_FALSE(corridor.Enemy->GetComponent<Rigidbody>()->IsAgentDriven());
  // Ends at the same place, overlapping the door, but a plain kinematic body against a static
  // collider reports nothing.
  corridor.WalkTo(3.0f, 40);
  corridor.Scene.World.Step(10);
  EXPECT_TRUE(corridor.EnemyLog->Lines.empty());
  EXPECT_TRUE(corridor.DoorLog->Lines.empty());
}

}  // namespace
}  // namespace engine
