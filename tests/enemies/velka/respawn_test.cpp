// Respawns and finales in the test scene: the panel between days puts her back at her respawn
// point after a death; a finale sends her running to a finish; the doll mode's finale stands her
// still, facing the player.
#include "engine/core/time.h"
#include "tests/enemies/velka_scene.h"

using engine::Vector3;
using velka_test::PLAYER;
using velka_test::VELKA;
using velka_test::VelkaScene;

namespace {

// The third route point, at her height.
const Vector3 RESPAWN{-4.0f, velka_test::BASE_OFFSET, 0.0f};

std::string Trigger(VelkaScene& scene) { return scene.Get(VELKA, "Velka", "previousTrigger").AsString(); }

// Puts the player 1.5 m straight ahead of her, since yaw 0 faces +z, and waits for the strike to
// land. She stays held afterwards, so a caller that needs her to walk must release her agent.
void StrikeAndKill(VelkaScene& scene, float x, float z) {
  scene.PlacePlayer(x, z + 1.5f);
  scene.PlaceVelka(x, z, 0.0f, /*hold=*/true);
  ASSERT_TRUE(scene.StepUntil([&] { return scene.PlayerBool("PlayerDiedState"); }, 1.5)) << "the strike did not kill";
}

TEST(VelkaRespawn, AfterADeathThePanelPutsHerBackAtTheThirdRoutePointReadyToStrikeAgain) {
  VelkaScene scene;
  scene.StartDayOne();
  Vector3 respawn{0.0f};
  scene.Get(VELKA, "Velka", "RespawnPoint").ToVector3(respawn);
  // The stored point lies on the floor at y = 0, whereas her own position is compared with the
  // constant raised by her base offset.
  EXPECT_LT(engine::math::Distance(respawn, {-4.0f, 0.0f, 0.0f}), 1e-4f) << "the third route point";

  StrikeAndKill(scene, -8.0f, -8.0f);
  const double died = engine::Time::GameTime();
  // Releases the hold that the strike helper left on her agent.
  scene.Agent().IsStopped = false;
  ASSERT_TRUE(scene.StepUntil([&] { return !scene.VelkaBool("_isAttack"); }, 5.0));
  EXPECT_NEAR(engine::Time::GameTime() - died, 4.0, 0.05) << "when the panel shows the days left";
  EXPECT_LT(engine::math::Distance(scene.Position(VELKA), RESPAWN), 0.1f);
  // With no remembered sighting and the radius back from the hunting 15 to 10, she does not resume
  // the old chase.
  EXPECT_DOUBLE_EQ(scene.VelkaNumber("_currentVisibleTime"), 0.0);
  EXPECT_DOUBLE_EQ(scene.VelkaNumber("Lookradius"), 10.0);
  EXPECT_EQ(Trigger(scene), "WalkTrigger");

  ASSERT_TRUE(scene.StepUntil([&] { return !scene.PlayerBool("PlayerDiedState"); }, 3.5)) << "the player revives";
  EXPECT_EQ(scene.GetPlayerState().GetLives(), 1);
  // A second kill proves that nothing left from the first strike blocks the next one.
  StrikeAndKill(scene, -8.0f, 8.0f);
}

TEST(VelkaRespawn, AfterAFinalRespawnSheRunsToTheFinishAndStandsThereIgnoringPlayerAndInjector) {
  VelkaScene scene;
  scene.StartDayOne();
  const Vector3 start{-12.0f, velka_test::BASE_OFFSET, -12.0f};
  const Vector3 finish{-12.0f, velka_test::BASE_OFFSET, 10.0f};
  scene.GetVelka().FinalRespawn(start, finish);
  // Checked before any frame runs, so the call itself must move her, not a later update.
  EXPECT_LT(engine::math::Distance(scene.Position(VELKA), start), 0.1f);
  EXPECT_EQ(Trigger(scene), "RunTrigger");
  EXPECT_NEAR(scene.GetNumber(VELKA, "NavMeshAgent", "speed"), 4.3, 1e-6);
  EXPECT_DOUBLE_EQ(scene.GetNumber(VELKA, "AudioSource", "maxDistance"), 40.0);
  // With no subscriber left, the injector hit further down has nobody to react to it.
  EXPECT_DOUBLE_EQ(scene.GetNumber(VELKA, "DamageLife", "TakeInjectSubscribers"), 0.0);

  // A visible player right beside her way.
  scene.PlacePlayer(-11.0f, 0.0f);
  scene.StepSeconds(1.0);
  EXPECT_NEAR(engine::math::Magnitude(scene.Agent().Velocity()), 4.3f, 0.01f);
  scene.Sounds({});
  scene.Call(VELKA, "DamageLife", "Damage", "true");
  EXPECT_TRUE(scene.Sounds({"velka_ouch", "velka_groan"}).empty());

  // The run is 22 m, about 5.1 s at 4.3 m/s, which leaves room within the 8 s limit.
  ASSERT_TRUE(scene.StepUntil([&] { return Trigger(scene) == "IdleTrigger"; }, 8.0)) << "she arrives";
  // The limit is on the squared distance, so 1.2 means about 1.1 m.
  EXPECT_LE(engine::math::SqrMagnitude(scene.Position(VELKA) - finish), 1.2f);
  // Her path is cleared; she slows to a stand at her agent's acceleration.
  scene.StepSeconds(1.0);
  const Vector3 arrived = scene.Position(VELKA);
  // Looser than the arrival limit, because she still rolls on while braking.
  EXPECT_LT(engine::math::Distance(arrived, finish), 2.0f);
  scene.StepSeconds(2.0);
  EXPECT_LT(engine::math::Distance(scene.Position(VELKA), arrived), 0.01f) << "she stands there";
  EXPECT_FALSE(scene.Agent().HasPath());
  EXPECT_FALSE(scene.VelkaBool("_isAttack"));
  EXPECT_FALSE(scene.VelkaBool("_isSleep"));
  EXPECT_FALSE(scene.PlayerBool("PlayerDiedState"));
}

TEST(VelkaRespawn, ATesselFinalRespawnStandsHerIdleAtThePointFacingThePlayer) {
  VelkaScene scene;
  scene.StartDayOne();
  scene.PlacePlayer(-4.0f, -8.0f);
  scene.Step(2);
  const Vector3 start{-8.0f, velka_test::BASE_OFFSET, -8.0f};
  scene.GetVelka().TesselFinalRespawn(start);
  // The sleep flag is set although she stands idle; an injected sleep would show the fail trigger
  // instead.
  EXPECT_TRUE(scene.VelkaBool("_isSleep"));
  EXPECT_TRUE(scene.VelkaBool("_isFinal"));
  EXPECT_EQ(Trigger(scene), "IdleTrigger");

  scene.StepSeconds(3.0);
  EXPECT_LT(engine::math::Distance(scene.Position(VELKA), start), 0.1f);
  const Vector3 forward = scene.GetVelka().GetTransform().Forward();
  // He is 4 m from her along +x at the same z, so facing him means a forward of (1, 0, 0). A dot
  // product above 0.999 allows roughly 2.5 degrees of error.
  EXPECT_GT(engine::math::Dot(forward, {1.0f, 0.0f, 0.0f}), 0.999f) << "she faces the player";
  EXPECT_FALSE(scene.VelkaBool("_isAttack"));
  EXPECT_DOUBLE_EQ(scene.GetNumber(VELKA, "DamageLife", "TakeInjectSubscribers"), 0.0);
}

}  // namespace
