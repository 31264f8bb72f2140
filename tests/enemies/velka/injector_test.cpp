// An injector's hit on her in the test scene, through her DamageLife: a full one puts her to sleep
// (half as long on hard), an empty one makes her cry and, except on ghost, walk to the player.
#include "engine/core/time.h"
#include "tests/enemies/velka_scene.h"

using engine::Vector3;
using velka_test::PLAYER;
using velka_test::VELKA;
using velka_test::VelkaScene;

namespace {

std::string Trigger(VelkaScene& scene) { return scene.Get(VELKA, "Velka", "previousTrigger").AsString(); }

TEST(VelkaInjector, AFullInjectorPutsHerToSleepThenIdleThenBackToHerRoute) {
  struct Case {
    const char* name;
    int difficulty;
    double sleepSeconds;
  };
  for (Case c : {Case{"hard halves the 10 s", DataStatic::DifficultyHard, 5.0},
                 Case{"normal sleeps the whole 10 s", DataStatic::DifficultyNormal, 10.0}}) {
    SCOPED_TRACE(c.name);
    VelkaScene scene(c.difficulty);
    scene.StartDayOne();
    scene.StepSeconds(1.0);  // she walks her route; the player waits in the closed room
    ASSERT_DOUBLE_EQ(scene.GetNumber(VELKA, "DamageLife", "_timeImpact"), 10.0);

    scene.Call(VELKA, "DamageLife", "Damage", "true");
    const double hit = engine::Time::GameTime();
    EXPECT_TRUE(scene.VelkaBool("_isSleep"));
    EXPECT_EQ(Trigger(scene), "FailTrigger");
    EXPECT_EQ(scene.Sounds({"velka_ouch", "velka_groan"}), (std::vector<std::string>{"velka_ouch", "velka_groan"}));
    scene.StepSeconds(0.5);
    const Vector3 asleep = scene.Position(VELKA);

    ASSERT_TRUE(scene.StepUntil([&] { return Trigger(scene) == "IdleTrigger"; }, c.sleepSeconds));
    EXPECT_NEAR(engine::Time::GameTime() - hit, c.sleepSeconds, 0.05);
    EXPECT_TRUE(scene.VelkaBool("_isSleep"));
    EXPECT_LT(engine::math::Distance(scene.Position(VELKA), asleep), 0.05f) << "she lies where she fell";
    EXPECT_TRUE(scene.Sounds({"velka_footstep_1", "velka_footstep_2", "velka_footstep_3"}).empty());

    ASSERT_TRUE(scene.StepUntil([&] { return !scene.VelkaBool("_isSleep"); }, 1.1));
    EXPECT_NEAR(engine::Time::GameTime() - hit, c.sleepSeconds + 1.0, 0.05);
    EXPECT_EQ(Trigger(scene), "WalkTrigger");
    scene.StepSeconds(1.0);
    EXPECT_GT(engine::math::Distance(scene.Position(VELKA), asleep), 2.0f) << "she walks her route again";
  }
}

TEST(VelkaInjector, WithASleepTimeOfZeroSheNeverWakes) {
  VelkaScene scene;
  scene.StartDayOne();
  scene.Set(VELKA, "DamageLife", "_timeImpact", "0");
  scene.Call(VELKA, "DamageLife", "Damage", "true");
  scene.StepSeconds(0.5);
  const Vector3 asleep = scene.Position(VELKA);
  scene.StepSeconds(30.0);
  EXPECT_TRUE(scene.VelkaBool("_isSleep"));
  EXPECT_EQ(Trigger(scene), "FailTrigger");
  EXPECT_LT(engine::math::Distance(scene.Position(VELKA), asleep), 0.05f);
  // Asleep she neither sees nor strikes a player beside her, and a second injector is ignored.
  scene.PlacePlayer(asleep.x + 1.0f, asleep.z);
  scene.Sounds({});
  scene.Call(VELKA, "DamageLife", "Damage", "true");
  scene.StepSeconds(1.0);
  EXPECT_TRUE(scene.Sounds({"velka_ouch"}).empty());
  EXPECT_FALSE(scene.VelkaBool("_isAttack"));
  EXPECT_FALSE(scene.PlayerBool("PlayerDiedState"));
}

TEST(VelkaInjector, AnEmptyInjectorMakesHerCryAndExceptOnGhostWalkToWhereThePlayerStood) {
  struct Case {
    const char* name;
    int difficulty;
    bool walks;
  };
  for (Case c : {Case{"ghost: only the cry", DataStatic::DifficultyGhost, false},
                 Case{"normal", DataStatic::DifficultyNormal, true}, Case{"hard", DataStatic::DifficultyHard, true}}) {
    SCOPED_TRACE(c.name);
    VelkaScene scene(c.difficulty);
    scene.StartDayOne();
    // The player behind her, out of her sight.
    scene.PlaceVelka(-8.0f, -8.0f, 0.0f, /*hold=*/true);
    scene.PlacePlayer(-12.0f, -14.0f);
    scene.Step(3);
    ASSERT_FALSE(scene.VelkaBool("_stateEnemyAttack"));
    const Vector3 stood = scene.Position(PLAYER);
    scene.Sounds({});

    scene.Call(VELKA, "DamageLife", "Damage", "false");
    EXPECT_EQ(scene.Sounds({"velka_ouch", "velka_groan"}), (std::vector<std::string>{"velka_ouch"}));
    EXPECT_FALSE(scene.VelkaBool("_isSleep"));
    EXPECT_EQ(scene.VelkaBool("_isAlarm"), c.walks);
    if (!c.walks) continue;
    Vector3 alarm{0.0f};
    scene.Get(VELKA, "Velka", "_alarmPosition").ToVector3(alarm);
    EXPECT_LT(engine::math::Distance(alarm, stood), 0.01f);

    // He slips away into the closed room; she still goes to where he stood and looks around there.
    scene.PlacePlayer(10.0f, 10.0f);
    scene.Agent().IsStopped = false;
    ASSERT_TRUE(scene.StepUntil([&] { return scene.VelkaBool("_isLookAround"); }, 6.0));
    EXPECT_LE(engine::math::Distance(scene.Position(VELKA), stood), 2.0f);
  }
}

}  // namespace
