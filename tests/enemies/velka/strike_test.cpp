// Her strike in the test scene: it begins within strike distance of a visible player on her ray
// and kills at the blow of the attack animation, whatever happens in between.
#include "engine/core/time.h"
#include "tests/enemies/velka_scene.h"

using velka_test::PLAYER;
using velka_test::VELKA;
using velka_test::VelkaScene;

namespace {

// Seconds from the start of the strike to the blow of her attack animation.
constexpr double BLOW_SECONDS = 0.6;

// Starts a strike on a player standing `floorDistance` in front of her; returns the game time it began.
double BeginStrike(VelkaScene& scene, float playerX, float playerZ, float floorDistance, float yaw, bool hold) {
  scene.PlacePlayer(playerX, playerZ);
  const float radians = yaw * engine::math::DEG_TO_RAD;
  scene.PlaceVelka(playerX - floorDistance * std::sin(radians), playerZ - floorDistance * std::cos(radians), yaw, hold);
  EXPECT_TRUE(scene.StepUntil([&] { return scene.VelkaBool("_isAttack"); }, 0.2)) << "the strike did not begin";
  return engine::Time::GameTime();
}

TEST(VelkaStrike, ThePlayerDiesAtTheBlowNotWhenTheStrikeBegins) {
  VelkaScene scene;
  scene.StartDayOne();
  const double begun = BeginStrike(scene, -8.0f, -6.5f, 1.5f, 0.0f, /*hold=*/true);
  EXPECT_EQ(scene.Get(VELKA, "Velka", "previousTrigger").AsString(), "AttackTrigger");
  EXPECT_EQ(scene.Sounds({"velka_laugh", "bat_swing"}), (std::vector<std::string>{"bat_swing", "velka_laugh"}));
  EXPECT_FALSE(scene.PlayerBool("PlayerDiedState"));

  ASSERT_TRUE(scene.StepUntil([&] { return scene.PlayerBool("PlayerDiedState"); }, 2.0));
  EXPECT_NEAR(engine::Time::GameTime() - begun, BLOW_SECONDS, 0.05);
  // One strike, one death: nothing more begins while the player lies dead.
  scene.StepSeconds(2.0);
  EXPECT_TRUE(scene.VelkaBool("_isAttack"));
  EXPECT_EQ(scene.GetPlayerState().GetLives(), 2);
}

// On ghost the close range (1.5 m) is smaller than the strike distance (2 m), so a player struck
// from 1.7 m may still hide; she then walks up to him and goes back to walking her route, and the
// walk must not take her animation out of the strike before its blow.
TEST(VelkaStrike, AStrikeOnceBegunKillsEvenIfThePlayerHidesMeanwhile) {
  VelkaScene scene(DataStatic::DifficultyGhost);
  scene.StartDayOne();
  BeginStrike(scene, -6.0f, 7.0f, 1.4f, 180.0f, /*hold=*/false);
  ASSERT_TRUE(scene.PlayerBool("IsCanHide"));
  scene.Call(velka_test::WARDROBE, "HiderInCabinet", "HandlerAction");
  ASSERT_FALSE(scene.PlayerBool("IsVisiblePlayer")) << "hidden";
  bool walkedOn = false;
  ASSERT_TRUE(scene.StepUntil(
      [&] {
        walkedOn = walkedOn || scene.Get(VELKA, "Velka", "_heldTrigger").AsString() == "WalkTrigger";
        return scene.PlayerBool("PlayerDiedState");
      },
      1.0));
  EXPECT_TRUE(walkedOn) << "she gave up the remembered chase before the blow";
  EXPECT_EQ(scene.Get(VELKA, "Velka", "previousTrigger").AsString(), "WalkTrigger") << "the walk follows the blow";
}

TEST(VelkaStrike, AnInjectorHitDuringTheStrikeIsIgnored) {
  VelkaScene scene;
  scene.StartDayOne();
  const double begun = BeginStrike(scene, -8.0f, -6.5f, 1.5f, 0.0f, /*hold=*/true);
  scene.Sounds({});
  scene.Call(VELKA, "DamageLife", "Damage", "true");
  EXPECT_FALSE(scene.VelkaBool("_isSleep"));
  EXPECT_TRUE(scene.Sounds({"velka_ouch", "velka_groan"}).empty());
  ASSERT_TRUE(scene.StepUntil([&] { return scene.PlayerBool("PlayerDiedState"); }, 2.0));
  EXPECT_NEAR(engine::Time::GameTime() - begun, BLOW_SECONDS, 0.05);
}

}  // namespace
