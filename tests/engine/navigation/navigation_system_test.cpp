/*
 * Checks that the navigation system turns a scene's NavMeshSource components into one mesh that
 * matches their state. Tests set up objects through NavWorld, then call FinishLoading or Build,
 * which read the sources, and query the result with paths and nearest points. In the cache test
 * two worlds use one folder in turn, so the mesh file is what carries over between them. Unloading
 * goes the other way and takes the mesh and the agents' place on it away together.
 */
#include "engine/navigation/navigation_system.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "engine/core/log.h"
#include "engine/math/math.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "tests/engine/navigation/nav_test_world.h"

namespace engine {
namespace {

// Both points have z = 4, the middle of the doorway at z 3.4..4.6, so the straight line between
// the rooms meets either the gap or the plug.
const Vector3 IN_A{3, 0, 4};
const Vector3 IN_B{17, 0, 4};

TEST(NavigationSystem, BakesTheSceneFromItsLiveSourcesWhenTheSceneHasLoaded) {
  struct Case {
    const char* name;
    bool plugActive;
    bool plugSourceEnabled;
    bool plugWalkable;
    NavPathStatus expected;
  };
  // Partial means that room B is not reached. In the last case the plug's top is at 1.4 + 1.6 = 3
  // m, too high to step onto from the floor, so the rooms stay apart all the same.
  const Case cases[] = {
      {"doorway open", false, true, false, NavPathStatus::Complete},
      {"doorway plugged", true, true, false, NavPathStatus::Partial},
      {"plug's source disabled", true, false, false, NavPathStatus::Complete},
      {"plug walkable: a 3 m block, no obstacle", true, true, true, NavPathStatus::Partial},
  };
  for (const Case& c : cases) {
    nav_test::NavWorld world;
    const nav_test::TwoRoomScene scene = nav_test::BuildTwoRooms(world.GetEngine(), c.plugActive);
    NavMeshSource* plug = scene.DoorPlug->GetComponent<NavMeshSource>();
    // Set before FinishLoading, so that the bake sees this state.
    plug->SetEnabled(c.plugSourceEnabled);
    plug->Walkable = c.plugWalkable;
    EXPECT_TRUE(world.System().GetNavMesh().IsEmpty()) << c.name;
    world.FinishLoading();
    ASSERT_FALSE(world.System().GetNavMesh().IsEmpty()) << c.name;
    EXPECT_EQ(world.System().GetNavMesh().CalculatePath(IN_A, IN_B).Status, c.expected) << c.name;
  }
}

TEST(NavigationSystem, SourceBoxesFollowTheirObjectsTransform) {
  struct Case {
    const char* name;
    Vector3 parentScale;
    Quaternion rotation;
    Vector3 scale;
    Vector3 onFloor;   // must be on the mesh
    Vector3 offFloor;  // must not be
  };
  // Slabs 1 m thick: Recast merges a thin slab's top and bottom into one walkable span, which
  // would hide a slab turned inside out.
  const Quaternion quarterTurn = math::Euler(0, 90, 0);
  // An 8 x 2 m slab centred on the origin reaches x = 4 and z = 1, so (3.5, 0, 0) is on it and (0,
  // 0, 3.5) is off it; the quarter turn swaps the two. The parent case gets its 8 m from 2 * 4.
  // One negative scale flips the triangle winding and two cancel out, yet the top must face up in
  // both cases.
  const Case cases[] = {
      {"plain", {1, 1, 1}, kQuaternionIdentity, {8, 1, 2}, {3.5f, 0, 0}, {0, 0, 3.5f}},
      {"turned a quarter about Y", {1, 1, 1}, quarterTurn, {8, 1, 2}, {0, 0, 3.5f}, {3.5f, 0, 0}},
      {"scaled by its parent", {2, 1, 1}, kQuaternionIdentity, {4, 1, 2}, {3.5f, 0, 0}, {0, 0, 3.5f}},
      {"mirrored", {-1, 1, 1}, kQuaternionIdentity, {8, 1, 2}, {3.5f, 0, 0}, {0, 0, 3.5f}},
      {"mirrored twice", {-1, 1, 1}, kQuaternionIdentity, {8, 1, -2}, {3.5f, 0, 0}, {0, 0, 3.5f}},
  };
  for (const Case& c : cases) {
    nav_test::NavWorld world;
    SceneObject* parent = world.GetEngine().CreateObject("parent");
    parent->GetTransform().SetLocalScale(c.parentScale);
    SceneObject* floor = nav_test::AddBoxObject(world.GetEngine(), "floor", {0, -0.5f, 0}, {1, 1, 1}, true, parent);
    floor->GetTransform().SetLocalRotation(c.rotation);
    floor->GetTransform().SetLocalScale(c.scale);
    floor->GetTransform().SetPosition({0, -0.5f, 0});
    world.FinishLoading();
    const NavMesh& mesh = world.System().GetNavMesh();
    // A sideways reach of 0.1 m keeps the slab's edge at z = 1 from answering for a point at z =
    // 3.5.
    const Vector3 tight{0.1f, 0.3f, 0.1f};
    EXPECT_TRUE(mesh.FindNearestPoint(c.onFloor, tight).has_value()) << c.name;
    EXPECT_FALSE(mesh.FindNearestPoint(c.offFloor, tight).has_value()) << c.name;
  }
}

TEST(NavigationSystem, SourceMeshReplacesTheBox) {
  nav_test::NavWorld world;
  SceneObject* floor = world.GetEngine().CreateObject("floor");
  floor->GetTransform().SetPosition({10, 0, 0});
  NavMeshSource* source = floor->AddComponent<NavMeshSource>();
  // A 6 x 6 m quad in local space, clockwise from above so it faces up.
  source->SetMesh({{-3, 0, -3}, {-3, 0, 3}, {3, 0, 3}, {3, 0, -3}}, {0, 1, 2, 0, 2, 3});
  world.FinishLoading();
  const NavMesh& mesh = world.System().GetNavMesh();
  // The quad covers x 7..13 in the world. This point is 2 m from the object's centre along x and
  // z, outside a unit box, so a hit proves that the mesh was used.
  EXPECT_TRUE(mesh.FindNearestPoint({12, 0, 2}, {0.1f, 0.3f, 0.1f}).has_value());
  // This point would be on the quad if its corners were taken as world coordinates.
  EXPECT_FALSE(mesh.FindNearestPoint({0, 0, 0}, {0.5f, 0.5f, 0.5f}).has_value());
}

class NavigationSystemCacheTest : public ::testing::Test {
 protected:
  // Only composes a random path and creates nothing, so the first Build finds no cache file.
  void SetUp() override {
    std::random_device random;
    _folder = std::filesystem::temp_directory_path() /
              ("velka-nav-system-" + std::to_string(random()) + std::to_string(random()));
  }
  void TearDown() override {
    // With an error code, remove_all does not throw out of TearDown when deleting fails.
    std::error_code ec;
    std::filesystem::remove_all(_folder, ec);
  }
  std::filesystem::path _folder;
};

TEST_F(NavigationSystemCacheTest, SceneMeshIsCachedPerSceneAndRebuiltWhenASourceMoves) {
  // The checks below are non-fatal, so the line that turns the log back on is reached even when
  // one fails.
  SetLogToStderr(false);
  {
    nav_test::NavWorld world(_folder);
    nav_test::BuildTwoRooms(world.GetEngine());
    EXPECT_EQ(world.System().Build(world.GetEngine().ActiveScene()), NavMeshCacheOutcome::Built);
    EXPECT_TRUE(std::filesystem::exists(world.System().CacheFile(world.GetEngine().ActiveScene())));
  }
  {
    // The same scene in a new run loads the file.
    nav_test::NavWorld world(_folder);
    const nav_test::TwoRoomScene scene = nav_test::BuildTwoRooms(world.GetEngine());
    EXPECT_EQ(world.System().Build(world.GetEngine().ActiveScene()), NavMeshCacheOutcome::Reused);
    EXPECT_EQ(world.System().GetNavMesh().CalculatePath(IN_A, IN_B).Status, NavPathStatus::Complete);
    // A level designer closes the doorway.
    scene.DoorPlug->SetActive(true);
    // Activating the plug adds a source, so the stored mesh no longer matches the scene and has to
    // be replaced.
    EXPECT_EQ(world.System().Build(world.GetEngine().ActiveScene()), NavMeshCacheOutcome::RebuiltStale);
    EXPECT_EQ(world.System().GetNavMesh().CalculatePath(IN_A, IN_B).Status, NavPathStatus::Partial);
  }
  SetLogToStderr(true);
}

TEST(NavigationSystem, CacheFileNamesAreSafeForAnyFolder) {
  NavigationSystem system("cache");
  struct Case {
    const char* scene;
    const char* file;
  };
  // Dots, slashes and spaces become one underscore apiece, so "../../" gives six and the file
  // stays directly inside the cache folder.
  const Case cases[] = {{"SampleScene", "SampleScene.navmesh"},
                        {"../../etc/passwd", "______etc_passwd.navmesh"},
                        {"Main Menu", "Main_Menu.navmesh"}};
  for (const Case& c : cases) {
    const Scene scene(c.scene, 0);
    EXPECT_EQ(system.CacheFile(scene), std::filesystem::path("cache") / c.file) << c.scene;
  }
}

TEST(NavigationSystem, UnloadingTheSceneDropsItsMeshAndTakesAgentsOff) {
  nav_test::NavWorld world;
  nav_test::BuildTwoRooms(world.GetEngine());
  SceneObject* walker = world.GetEngine().CreateObject("walker");
  walker->GetTransform().SetPosition(IN_A);
  NavMeshAgent* agent = walker->AddComponent<NavMeshAgent>();
  world.FinishLoading();
  // Without this the checks after unloading would also pass for an agent that was never placed.
  ASSERT_TRUE(agent->IsOnNavMesh());
  // Calling the hook directly leaves the walker alive, so its agent can still be queried.
  world.System().OnSceneUnloading(world.GetEngine().ActiveScene());
  EXPECT_TRUE(world.System().GetNavMesh().IsEmpty());
  EXPECT_FALSE(agent->IsOnNavMesh());
  EXPECT_FALSE(agent->SetDestination(IN_B));
  world.World().Step(3);
  EXPECT_EQ(walker->GetTransform().Position(), IN_A);
}

}  // namespace
}  // namespace engine
