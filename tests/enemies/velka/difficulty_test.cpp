// Her template on each difficulty: the assets that her difficulty distributor hands out set her
// sight, her look-around and her speed; on normal the template's own values stay.
#include "engine/animation/animator.h"
#include "tests/enemies/velka_scene.h"

using velka_test::VELKA;
using velka_test::VelkaScene;

namespace {

TEST(VelkaDifficulty, HerTemplateTakesTheValuesOfTheChosenDifficulty) {
  struct Case {
    const char* name;
    int difficulty;
    // The angle is the full cone, so 110 means 55 degrees to either side. The big radius replaces
    // the look radius while she hunts.
    double lookRadius, bigRadius, angle, closeRange, memory, lookAround, speed, walkAnimation;
  };
  for (Case c : {Case{"ghost", DataStatic::DifficultyGhost, 6, 9, 80, 1.5, 2, 3, 2.2, 0.7},
                 Case{"normal: the template's values", DataStatic::DifficultyNormal, 10, 15, 110, 3, 5, 6, 3.5, 1.0},
                 Case{"hard", DataStatic::DifficultyHard, 14, 21, 150, 4.5, 9, 10, 4.8, 1.35}}) {
    SCOPED_TRACE(c.name);
    // The difficulty goes in when the scene is built, so each case needs a new one.
    VelkaScene scene(c.difficulty);
    // The values are read after two frames, without starting the day.
    scene.Step(2);
    // The tolerance absorbs rounding: 0.7 held as a float, for example, differs from the double by
    // about 1e-8.
    EXPECT_NEAR(scene.VelkaNumber("Lookradius"), c.lookRadius, 1e-5);
    EXPECT_NEAR(scene.VelkaNumber("BigLookradius"), c.bigRadius, 1e-5);
    EXPECT_NEAR(scene.VelkaNumber("LookAngle"), c.angle, 1e-5);
    EXPECT_NEAR(scene.VelkaNumber("VisibleConstantDistance"), c.closeRange, 1e-5);
    EXPECT_NEAR(scene.VelkaNumber("VisibleConstantTime"), c.memory, 1e-5);
    EXPECT_NEAR(scene.VelkaNumber("TimeAlarmPatrol"), c.lookAround, 1e-5);
    EXPECT_NEAR(scene.GetNumber(VELKA, "NavMeshAgent", "speed"), c.speed, 1e-5);
    EXPECT_NEAR(scene.Object(VELKA).GetComponent<engine::Animator>()->GetFloat(Velka::WALK_SPEED_HARD), c.walkAnimation, 1e-5);
    EXPECT_TRUE(scene.Active("Velka/Bat"));
    // Asks whether the object exists at all, which is stricter than finding it inactive.
    EXPECT_FALSE(scene.Ask(R"({"cmd":"find","path":"Velka/Banana"})").Find("exists")->AsBool()) << "no banana mode";
  }
}

}  // namespace
