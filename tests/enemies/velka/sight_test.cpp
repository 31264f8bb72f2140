// Her sight in the test scene: the radius, the view cone, the close range that sees at any angle,
// the hunting radius, the remembered chase of a player she no longer sees, and the path test.
#include <cmath>

#include "engine/core/time.h"

#include "tests/enemies/velka_scene.h"

using engine::Vector3;
using velka_test::PLAYER;
using velka_test::VELKA;
using velka_test::VelkaScene;

namespace {

// She stands in the west room at (-8, -8) facing +z; the player is placed at `distance` metres
// across the floor, `angle` degrees off her heading (positive to her right).
struct SightCase {
  const char* name;
  float distance;
  float angle;
  bool seen;
  bool canHide;
};

void PlaceAround(VelkaScene& scene, float distance, float angle) {
  scene.PlaceVelka(-8.0f, -8.0f, 0.0f, /*hold=*/true);
  const float radians = angle * engine::math::DEG_TO_RAD;
  scene.PlacePlayer(-8.0f + distance * std::sin(radians), -8.0f + distance * std::cos(radians));
}

TEST(VelkaSight, SeesInsideHerRadiusAndConeAndAtAnyAngleUpClose) {
  const SightCase cases[] = {
      {"2.5 m behind her back: close range, seen, no hiding", 2.5f, 180.0f, true, false},
      {"5 m at 60 degrees: outside the half-angle of 55", 5.0f, 60.0f, false, true},
      {"5 m at 50 degrees: inside the cone", 5.0f, 50.0f, true, true},
      {"8 m ahead", 8.0f, 0.0f, true, true},
      {"12 m ahead: beyond the default radius of 10", 12.0f, 0.0f, false, true},
  };
  for (const SightCase& c : cases) {
    SCOPED_TRACE(c.name);
    VelkaScene scene;
    scene.StartDayOne();
    PlaceAround(scene, c.distance, c.angle);
    scene.Step(3);
    EXPECT_EQ(scene.VelkaBool("_stateEnemyAttack"), c.seen);
    EXPECT_DOUBLE_EQ(scene.VelkaNumber("Lookradius"), c.seen ? 15.0 : 10.0);
    EXPECT_DOUBLE_EQ(scene.VelkaNumber("_currentVisibleTime") > 0.0 ? 1.0 : 0.0, c.seen ? 1.0 : 0.0);
    EXPECT_EQ(scene.PlayerBool("IsCanHide"), c.canHide);
    EXPECT_FALSE(scene.VelkaBool("_isAttack"));
  }
}

TEST(VelkaSight, TheHuntingRadiusStaysUntilAFrameWithNeitherSightTestNorMemory) {
  VelkaScene scene;
  scene.StartDayOne();
  PlaceAround(scene, 8.0f, 0.0f);
  scene.Step(3);
  ASSERT_DOUBLE_EQ(scene.VelkaNumber("Lookradius"), 15.0);

  // 12 m ahead is out of sight for a patrol, but not for a hunt.
  PlaceAround(scene, 12.0f, 0.0f);
  scene.Step(3);
  EXPECT_TRUE(scene.VelkaBool("_stateEnemyAttack"));
  EXPECT_DOUBLE_EQ(scene.VelkaNumber("_currentVisibleTime"), 5.0);

  // Invisible: no more sight tests; the remembered chase keeps the radius for its 5 s.
  scene.Call(PLAYER, "PlayerState", "TogleVisible");
  scene.StepSeconds(4.5);
  EXPECT_GT(scene.VelkaNumber("_currentVisibleTime"), 0.0);
  EXPECT_DOUBLE_EQ(scene.VelkaNumber("Lookradius"), 15.0);
  ASSERT_TRUE(scene.StepUntil([&] { return scene.VelkaNumber("_currentVisibleTime") <= 0.0; }, 1.0));
  EXPECT_DOUBLE_EQ(scene.VelkaNumber("Lookradius"), 15.0) << "the frame the memory ran out still hunted";
  scene.Step();
  EXPECT_DOUBLE_EQ(scene.VelkaNumber("Lookradius"), 10.0);
  EXPECT_FALSE(scene.VelkaBool("_stateEnemyAttack"));
}

TEST(VelkaSight, AHiddenPlayerIsFollowedToHisTruePositionAndGivenUpWithinAlarmDistance) {
  VelkaScene scene;
  scene.StartDayOne();
  // The player waits in front of the wardrobe; she sees him from 4 m and starts the chase.
  scene.PlacePlayer(-6.0f, 7.0f);
  scene.PlaceVelka(-6.0f, 11.0f, 180.0f, /*hold=*/true);
  scene.Step(3);
  ASSERT_TRUE(scene.VelkaBool("_stateEnemyAttack"));
  ASSERT_TRUE(scene.PlayerBool("IsCanHide"));

  scene.Call(velka_test::WARDROBE, "HiderInCabinet", "HandlerAction");
  ASSERT_FALSE(scene.PlayerBool("IsVisiblePlayer"));
  scene.Agent().IsStopped = false;
  const Vector3 hidden = scene.Position(PLAYER);
  bool gaveUp = scene.StepUntil([&] { return scene.VelkaNumber("_currentVisibleTime") <= 0.0; }, 5.0);
  ASSERT_TRUE(gaveUp) << "she gives up before her memory runs out";
  const Vector3 her = scene.Position(VELKA);
  EXPECT_LE(engine::math::Distance(her, hidden), 1.5f + 0.1f);
  EXPECT_GT(engine::math::Distance(her, hidden), 1.0f) << "she does not walk into him";

  // Back to her route; she neither sees nor strikes the hidden player.
  scene.StepSeconds(2.0);
  EXPECT_GT(engine::math::Distance(scene.Position(VELKA), hidden), 2.5f);
  EXPECT_FALSE(scene.VelkaBool("_isAttack"));
  EXPECT_FALSE(scene.PlayerBool("PlayerDiedState"));
}

TEST(VelkaSight, TheRememberedChaseTracksThePlayerForAtMostVisibleConstantTime) {
  VelkaScene scene;
  scene.StartDayOne();
  PlaceAround(scene, 8.0f, 0.0f);
  scene.Step(3);
  ASSERT_TRUE(scene.VelkaBool("_stateEnemyAttack"));
  scene.Call(PLAYER, "PlayerState", "TogleVisible");
  const double lost = engine::Time::GameTime();
  scene.Agent().IsStopped = false;
  scene.Agent().Speed = 0.5f;  // too slow to reach him in time

  // Her destination follows where he really is, also when he moves unseen.
  scene.StepSeconds(2.0);
  scene.PlacePlayer(-10.0f, 1.0f);
  scene.Step(2);
  Vector3 destination = scene.Agent().Destination();
  EXPECT_NEAR(destination.x, -10.0f, 0.05f);
  EXPECT_NEAR(destination.z, 1.0f, 0.05f);

  ASSERT_TRUE(scene.StepUntil([&] { return scene.VelkaNumber("_currentVisibleTime") <= 0.0; }, 3.5));
  EXPECT_NEAR(engine::Time::GameTime() - lost, 5.0, 0.05);
  scene.Step(2);
  destination = scene.Agent().Destination();
  EXPECT_GT(std::hypot(destination.x + 10.0f, destination.z - 1.0f), 2.0f) << "back to a route point";
  EXPECT_FALSE(scene.VelkaBool("_stateEnemyAttack"));
}

// Out of her sight behind something she keeps following a player she can reach — or one the
// navigation mesh does not come near at all — and gives up at once on one in a place the mesh
// reaches only partly.
TEST(VelkaSight, APartialPathEndsTheMemoryAtOnceAndNoPathAtAllDoesNot) {
  struct Case {
    const char* name;
    float x, z, yaw;     // where she stands
    float seenX, seenZ;  // where she sees him first, 3.2 m ahead
    Vector3 then;        // where he goes next
    bool follows;
  };
  const Case cases[] = {
      {"behind the wall, reachable through the door gap", -4.0f, 10.0f, 90.0f, -0.8f, 10.0f, {3.0f, 0.05f, 10.0f}, true},
      {"inside the closed room: a partial path", -4.0f, 10.0f, 90.0f, -0.8f, 10.0f, {10.0f, 0.05f, 10.0f}, false},
      {"on top of the shelf, far from the mesh: no path", -10.0f, -6.0f, 180.0f, -10.0f, -9.2f, {-10.0f, 2.55f, -12.0f}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VelkaScene scene;
    scene.StartDayOne();
    scene.PlaceVelka(c.x, c.z, c.yaw, /*hold=*/true);
    scene.PlacePlayer(c.seenX, c.seenZ);
    scene.Step(3);
    ASSERT_TRUE(scene.VelkaBool("_stateEnemyAttack"));
    scene.Teleport(PLAYER, c.then);
    scene.Step(3);
    // Still visible and within her radius: the sight test runs, and its ray meets something else.
    EXPECT_TRUE(scene.PlayerBool("IsCanHide"));
    EXPECT_TRUE(scene.VelkaBool("_stateEnemyAttack"));
    if (c.follows) {
      EXPECT_GT(scene.VelkaNumber("_currentVisibleTime"), 4.5);
      EXPECT_LT(scene.VelkaNumber("_currentVisibleTime"), 5.0);
    } else {
      EXPECT_DOUBLE_EQ(scene.VelkaNumber("_currentVisibleTime"), 0.0);
      EXPECT_GT(std::abs(scene.Agent().Destination().x - c.then.x), 2.0f) << "she walks her route";
    }
  }
}

TEST(VelkaSight, APlayerSeenOnlyThroughTheCloseRangeIsNotStruck) {
  VelkaScene scene;
  scene.StartDayOne();
  scene.Call(PLAYER, "PlayerState", "TogleVisible");
  scene.PlaceVelka(-8.0f, -8.0f, 0.0f, /*hold=*/true);
  scene.PlacePlayer(-8.0f, -6.8f);
  scene.Step(3);
  // Invisible, but her last test found him within the close range: the test runs and its ray
  // finds him within strike distance.
  scene.Set(VELKA, "Velka", "IsVisibleConstant", "true");
  scene.Step();
  EXPECT_FALSE(scene.VelkaBool("_isAttack"));
  EXPECT_FALSE(scene.VelkaBool("IsVisibleConstant"));
  EXPECT_TRUE(scene.PlayerBool("IsCanHide"));
  EXPECT_TRUE(scene.VelkaBool("_stateEnemyAttack")) << "the ray did find him";
  scene.StepSeconds(2.0);
  EXPECT_FALSE(scene.VelkaBool("_isAttack"));
  EXPECT_FALSE(scene.PlayerBool("PlayerDiedState"));
}

}  // namespace
