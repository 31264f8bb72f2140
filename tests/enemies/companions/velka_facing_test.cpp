// Turning to face the player: across the floor only, and not at all when there is no direction
// across the floor to turn to.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/math.h"
#include "tests/enemies/companions/velka_world.h"

using engine::Vector3;
using velka_world::Parts;
using velka_world::VelkaWorld;

namespace {

TEST(VelkaFacing, SheTurnsAcrossTheFloorAndKeepsHerHeadingWithoutADirection) {
  struct Case {
    const char* name;
    Vector3 player;     // relative to her
    float expectedYaw;  // degrees; her start heading is 30
  };
  for (Case c : {Case{"to her right and below", {4.0f, -1.0f, 0.0f}, 90.0f}, Case{"behind her", {0.0f, 0.5f, -3.0f}, 180.0f},
                 Case{"on top of her", {0.0f, 0.0f, 0.0f}, 30.0f}, Case{"straight above her", {0.0f, 2.0f, 0.0f}, 30.0f},
                 Case{"closer than a hundredth of a millimetre", {0.000003f, 0.0f, 0.0f}, 30.0f}}) {
    SCOPED_TRACE(c.name);
    VelkaWorld world;
    Velka& velka = world.Build(Parts{});
    const Vector3 at{2.0f, 1.0f, -3.0f};
    velka.GetTransform().SetPosition(at);
    velka.GetTransform().SetRotation(engine::math::Euler(0.0f, 30.0f, 0.0f));
    engine::SceneObject* player = world.Create("Player");
    player->GetTransform().SetPosition(at + c.player);
    velka.Player = player;

    velka.FaceAttack();
    const engine::Quaternion q = velka.GetTransform().Rotation();
    ASSERT_FALSE(std::isnan(q.w) || std::isnan(q.x) || std::isnan(q.y) || std::isnan(q.z));
    const Vector3 euler = engine::math::EulerAngles(q);
    EXPECT_NEAR(euler.x, 0.0f, 1e-3f) << "no tilt";
    EXPECT_NEAR(euler.z, 0.0f, 1e-3f);
    EXPECT_NEAR(euler.y, c.expectedYaw, 1e-3f);
  }
}

}  // namespace
