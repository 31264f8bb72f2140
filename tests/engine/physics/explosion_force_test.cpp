#include <gtest/gtest.h>

#include "tests/engine/physics/physics_test_world.h"

namespace engine {
namespace {

using test::Box;
using test::PhysicsTestWorld;
using test::Sphere;

// Velocity a sphere of radius 0.5 gets from an impulse-mode explosion at the origin.
Vector3 ExpectedVelocity(const Vector3& centre, float force, float radius, float upwards, float mass) {
  const Vector3 point = centre - glm::normalize(centre) * 0.5f;  // closest point of the sphere
  const float falloff = 1.0f - glm::length(point) / radius;
  const Vector3 direction = glm::normalize(point - Vector3(0.0f, -upwards, 0.0f));
  return direction * force * falloff / mass;
}

TEST(ExplosionForce, ThrowsBodiesUpAndAwayWithLinearFalloff) {
  PhysicsTestWorld t;
  const Vector3 nearCentre(5.0f, 0.0f, 0.0f);
  const Vector3 farCentre(0.0f, 0.0f, -12.0f);
  const BodyId nearBody = t.AddBody(nearCentre, Sphere(0.5f), 2.0f);
  const BodyId farBody = t.AddBody(farCentre, Sphere(0.5f), 2.0f);
  for (BodyId body : {nearBody, farBody}) {
    t.World.SetUseGravity(body, false);
    t.World.AddExplosionForce(body, 100.0f, Vector3(0.0f), 20.0f, 3.0f, ForceMode::Impulse);
  }
  t.World.Step();
  const Vector3 nearVelocity = t.World.GetVelocity(nearBody);
  const Vector3 farVelocity = t.World.GetVelocity(farBody);
  EXPECT_GT(nearVelocity.y, 0.0f);
  EXPECT_GT(nearVelocity.x, 0.0f);
  EXPECT_GT(farVelocity.y, 0.0f);
  EXPECT_LT(farVelocity.z, 0.0f);
  EXPECT_LT(glm::length(farVelocity), glm::length(nearVelocity));
  EXPECT_TRUE(math::Equal(nearVelocity, ExpectedVelocity(nearCentre, 100.0f, 20.0f, 3.0f, 2.0f)));
  EXPECT_TRUE(math::Equal(farVelocity, ExpectedVelocity(farCentre, 100.0f, 20.0f, 3.0f, 2.0f)));
}

TEST(ExplosionForce, ReachesOnlyWithinItsRadiusAndEverywhereWithRadiusZero) {
  struct Case {
    float Radius;
    float Distance;  // of the body's surface from the explosion
    bool Moves;
  } cases[] = {{10.0f, 9.0f, true}, {10.0f, 10.5f, false}, {0.0f, 100.0f, true}};
  for (const Case& c : cases) {
    PhysicsTestWorld t;
    const BodyId body = t.AddBody(Vector3(c.Distance + 0.5f, 0.0f, 0.0f), Sphere(0.5f));
    t.World.SetUseGravity(body, false);
    t.World.AddExplosionForce(body, 10.0f, Vector3(0.0f), c.Radius, 0.0f, ForceMode::VelocityChange);
    t.World.Step();
    const float speed = glm::length(t.World.GetVelocity(body));
    if (c.Moves) {
      // Radius 0 means no falloff: the full 10 m/s.
      EXPECT_GT(speed, 0.0f) << c.Radius << " " << c.Distance;
      if (c.Radius == 0.0f) {
        EXPECT_NEAR(speed, 10.0f, 1e-4f);
      }
    } else {
      EXPECT_EQ(speed, 0.0f) << c.Radius << " " << c.Distance;
    }
  }
}

TEST(ExplosionForce, InsideTheBodyPushesFromTheCentreOfMassWithoutSpin) {
  PhysicsTestWorld t;
  const BodyId body = t.AddBody(Vector3(0.0f), Box(2, 2, 2));
  t.World.SetUseGravity(body, false);
  // Inside the box, 0.5 m off centre: the push point is the centre of mass, so there is no torque.
  t.World.AddExplosionForce(body, 10.0f, Vector3(-0.5f, 0.0f, 0.0f), 5.0f, 0.0f, ForceMode::VelocityChange);
  t.World.Step();
  const Vector3 velocity = t.World.GetVelocity(body);
  EXPECT_NEAR(velocity.x, 10.0f * (1.0f - 0.5f / 5.0f), 1e-4f);
  EXPECT_NEAR(glm::length(t.World.GetAngularVelocity(body)), 0.0f, 1e-4f);
}

TEST(ExplosionForce, AnOffCentreBlastAlsoSpinsTheBody) {
  PhysicsTestWorld t;
  const BodyId body = t.AddBody(Vector3(0.0f, 0.0f, 3.0f), Box(2, 0.2f, 0.2f));
  t.World.SetUseGravity(body, false);
  // Below one end of a long bar: the near end is pushed up harder than the centre.
  t.World.AddExplosionForce(body, 10.0f, Vector3(0.9f, -1.0f, 3.0f), 5.0f, 0.0f, ForceMode::Impulse);
  t.World.Step();
  EXPECT_GT(t.World.GetVelocity(body).y, 0.0f);
  EXPECT_GT(std::fabs(t.World.GetAngularVelocity(body).z), 1.0f);
}

}  // namespace
}  // namespace engine
