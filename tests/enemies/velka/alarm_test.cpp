// Alarms and look-arounds in the test scene: an alarm sends her to a point, where she stands and
// looks around with the look-around sight values; she shouts on every other look-around; an
// alarm does not end a running look-around, and each one restores what it saved.
#include "engine/core/time.h"
#include "tests/enemies/velka_scene.h"

using engine::Vector3;
using velka_test::VELKA;
using velka_test::VelkaScene;

namespace {

const Vector3 POINT_A{-8.0f, 0.0f, -8.0f};
const Vector3 POINT_B{-8.0f, 0.0f, -3.0f};
const Vector3 POINT_C{-12.0f, 0.0f, -3.0f};
// The template's look-around length on the normal difficulty.
constexpr double LOOK_AROUND_SECONDS = 6.0;

const std::vector<std::string> SHOUTS{"velka_who_is_there", "velka_i_hear_you"};

double MaxHearing(VelkaScene& scene) { return scene.GetNumber(VELKA, "AudioSource", "maxDistance"); }

// Alarms her to `point` and steps until she has reached it and begun to look around.
void AlarmAndArrive(VelkaScene& scene, const Vector3& point) {
  scene.GetVelka().AlarmPlayerToPosition(point);
  ASSERT_TRUE(scene.VelkaBool("_isAlarm"));
  ASSERT_TRUE(scene.StepUntil([&] { return !scene.VelkaBool("_isAlarm"); }, 8.0)) << "she did not reach the alarm point";
  EXPECT_LE(engine::math::Distance(scene.Position(VELKA), point), 2.0f);
}

TEST(VelkaAlarm, SheShoutsOnEveryOtherLookAroundStartingWithTheFirst) {
  VelkaScene scene;
  scene.StartDayOne();
  const Vector3 points[] = {POINT_A, POINT_B, POINT_A};
  const size_t shouts[] = {1, 0, 1};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE("look-around " + std::to_string(i + 1));
    scene.Sounds({});
    AlarmAndArrive(scene, points[i]);
    EXPECT_TRUE(scene.VelkaBool("_isLookAround"));
    EXPECT_EQ(scene.Sounds(SHOUTS).size(), shouts[i]);
    EXPECT_DOUBLE_EQ(MaxHearing(scene), shouts[i] ? 20.0 : 10.0);
    EXPECT_EQ(scene.Get(VELKA, "Velka", "previousTrigger").AsString(), "LookTrigger");
    // Her path is cleared; she slows to a stand at her agent's acceleration.
    scene.StepSeconds(0.5);
    const Vector3 standing = scene.Position(VELKA);
    scene.StepSeconds(LOOK_AROUND_SECONDS - 1.5);
    EXPECT_TRUE(scene.VelkaBool("_isLookAround"));
    EXPECT_LT(engine::math::Distance(scene.Position(VELKA), standing), 0.01f) << "she stands while she looks";
    ASSERT_TRUE(scene.StepUntil([&] { return !scene.VelkaBool("_isLookAround"); }, 1.1));
    EXPECT_DOUBLE_EQ(MaxHearing(scene), 10.0);
  }
}

TEST(VelkaAlarm, AnAlarmDuringALookAroundSendsHerOffAndEachLookAroundRestoresWhatItSaved) {
  VelkaScene scene;
  scene.StartDayOne();
  // Look-around values that differ from her own (3 m, 110 degrees).
  scene.Set(VELKA, "Velka", "_alarmConstantAngle", "140");
  AlarmAndArrive(scene, POINT_A);
  const double first = engine::Time::GameTime();
  EXPECT_DOUBLE_EQ(scene.VelkaNumber("VisibleConstantDistance"), 1.0);
  EXPECT_DOUBLE_EQ(scene.VelkaNumber("LookAngle"), 140.0);

  scene.StepSeconds(1.0);
  const float before = engine::math::Distance(scene.Position(VELKA), POINT_B);
  scene.GetVelka().AlarmPlayerToPosition(POINT_B);
  scene.StepSeconds(0.3);
  EXPECT_LT(engine::math::Distance(scene.Position(VELKA), POINT_B), before - 0.3f) << "she sets off at once";
  EXPECT_TRUE(scene.VelkaBool("_isLookAround")) << "the first look-around runs on";

  ASSERT_TRUE(scene.StepUntil([&] { return !scene.VelkaBool("_isAlarm"); }, 4.0)) << "she reaches the second point";
  const double second = engine::Time::GameTime();
  ASSERT_LT(second, first + LOOK_AROUND_SECONDS);

  // The first ends on its own timer and restores her own values.
  ASSERT_TRUE(scene.StepUntil([&] { return !scene.VelkaBool("_isLookAround"); }, LOOK_AROUND_SECONDS));
  EXPECT_NEAR(engine::Time::GameTime() - first, LOOK_AROUND_SECONDS, 0.05);
  EXPECT_DOUBLE_EQ(scene.VelkaNumber("VisibleConstantDistance"), 3.0);
  EXPECT_DOUBLE_EQ(scene.VelkaNumber("LookAngle"), 110.0);

  // The second then restores what it saved: the look-around values of the first.
  scene.StepSeconds(second + LOOK_AROUND_SECONDS - engine::Time::GameTime() - 0.1);
  EXPECT_DOUBLE_EQ(scene.VelkaNumber("VisibleConstantDistance"), 3.0);
  scene.StepSeconds(0.2);
  EXPECT_DOUBLE_EQ(scene.VelkaNumber("VisibleConstantDistance"), 1.0);
  EXPECT_DOUBLE_EQ(scene.VelkaNumber("LookAngle"), 140.0);
  EXPECT_FALSE(scene.VelkaBool("_isLookAround"));
}

TEST(VelkaAlarm, AnEndRequestInTheFrameTheTimerRunsOutEndsTheNextLookAroundAtOnce) {
  VelkaScene scene;
  scene.StartDayOne();
  AlarmAndArrive(scene, POINT_A);
  int frames = 0;
  while (scene.VelkaBool("_isLookAround") && frames < 1000) {
    scene.Step();
    ++frames;
  }

  AlarmAndArrive(scene, POINT_B);
  scene.Step(frames - 1);
  ASSERT_TRUE(scene.VelkaBool("_isLookAround"));
  scene.Call(VELKA, "Velka", "ResetAlarm");
  scene.Step();
  ASSERT_FALSE(scene.VelkaBool("_isLookAround")) << "ended by its timer";
  EXPECT_TRUE(scene.VelkaBool("_endLookArond")) << "the request is left over";

  AlarmAndArrive(scene, POINT_C);
  EXPECT_FALSE(scene.VelkaBool("_isLookAround")) << "the next look-around ended as it began";
  EXPECT_FALSE(scene.VelkaBool("_endLookArond"));
  EXPECT_DOUBLE_EQ(scene.VelkaNumber("VisibleConstantDistance"), 3.0);
}

}  // namespace
