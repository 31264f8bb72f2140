/*
 * Pins down how bodies move under gravity, forces, drag, kinematic targets and teleports, and what
 * happens to them when they are disabled, put to sleep or destroyed. Most tests build a small
 * world, change a body through its id, step, and compare with a value worked out by hand. Two
 * kinds of change are kept apart: forces and kinematic targets wait for the next Step(), while a
 * teleport is visible to queries immediately. Angular velocities are in degrees per second.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "tests/engine/physics/physics_test_world.h"

namespace engine {
namespace {

using test::Box;
using test::Capsule;
using test::PhysicsTestWorld;
using test::Sphere;

// The expected values below assume the world's default step, which is 0.02 s: a drag of 5 gives
// the factor 0.9 in the drag test.
constexpr float DT = PhysicsWorld::FIXED_DELTA;

TEST(RigidBody, FreeFallFollowsSemiImplicitEulerWithTheFixedStep) {
  PhysicsTestWorld t;
  const float h = 50.0f;
  const float g = 9.81f;
  const BodyId body = t.AddBody(Vector3(0.0f, h, 0.0f), Sphere(0.5f));
  for (int n = 1; n <= 60; ++n) {
    t.World.Step();
    // v_n = -g n dt, y_n = y_{n-1} + v_n dt
    const float expectedY = h - g * DT * DT * static_cast<float>(n * (n + 1)) / 2.0f;
    ASSERT_NEAR(t.World.GetBodyPosition(body).y, expectedY, 2e-4f) << "step " << n;
    ASSERT_NEAR(t.World.GetVelocity(body).y, -g * DT * static_cast<float>(n), 1e-4f) << "step " << n;
  }
  EXPECT_EQ(t.World.StepCount(), 60u);
}

struct RestCase {
  const char* Name;
  ColliderShape Shape;
  float RestHeight;  // of the body's origin above the floor
};

TEST(RigidBody, DroppedBodiesComeToRestOnTheFloor) {
  // The rest height is half the shape's extent along y. The capsule's height of 2 includes its
  // round ends, hence 1.0 and not 1.5.
  const RestCase cases[] = {
      {"box", Box(1, 1, 1), 0.5f}, {"sphere", Sphere(0.5f), 0.5f}, {"capsule", Capsule(0.5f, 2.0f), 1.0f}};
  for (const RestCase& c : cases) {
    PhysicsTestWorld t;
    t.AddFloor(0.0f);
    const BodyId body = t.AddBody(Vector3(0.0f, 4.0f, 0.0f), c.Shape);
    // Four seconds: the fall itself takes less than one, and the rest lets the bounce and the
    // contact settle.
    t.Run(200);
    EXPECT_NEAR(t.World.GetBodyPosition(body).y, c.RestHeight, 0.02f) << c.Name;
    EXPECT_LT(glm::length(t.World.GetVelocity(body)), 0.05f) << c.Name;
    EXPECT_NEAR(t.World.GetBodyPosition(body).x, 0.0f, 0.01f) << c.Name;
  }
}

TEST(RigidBody, AChangedFixedDeltaIsStillOneStepOfThatLength) {
  PhysicsTestWorld t;
  t.World.SetFixedDelta(0.01f);
  // A step of zero length is refused and the earlier 0.01 stays in force.
  t.World.SetFixedDelta(0.0f);  // ignored
  const BodyId body = t.AddBody(Vector3(0.0f), Sphere(0.5f), 2.0f);
  t.World.AddForce(body, Vector3(10.0f, 0.0f, 0.0f), ForceMode::Force);
  t.World.Step();
  EXPECT_FLOAT_EQ(t.World.GetFixedDelta(), 0.01f);
  // With the 0.01 s step, the force gives 10 x 0.01 / 2 = 0.05 m/s. Running several default steps
  // instead, or scaling by the default step, would miss these values.
  EXPECT_NEAR(t.World.GetVelocity(body).x, 10.0f * 0.01f / 2.0f, 1e-6f);
  EXPECT_NEAR(t.World.GetVelocity(body).y, -9.81f * 0.01f, 1e-6f);
  EXPECT_NEAR(t.World.GetBodyPosition(body).y, -9.81f * 0.01f * 0.01f, 1e-7f);
}

TEST(RigidBody, ForceModesGiveTheirVelocityChangeAfterOneStep) {
  // Force and Impulse are divided by the mass, Force and Acceleration are multiplied by the step.
  // For 10 on 2 kg this gives 0.1, 0.2, 5 and 10 m/s in the order listed.
  struct Case {
    ForceMode Mode;
    float ExpectedVelocity;  // for F = 10 on a 2 kg body
  } cases[] = {{ForceMode::Force, 10.0f * DT / 2.0f},
               {ForceMode::Acceleration, 10.0f * DT},
               {ForceMode::Impulse, 10.0f / 2.0f},
               {ForceMode::VelocityChange, 10.0f}};
  for (const Case& c : cases) {
    PhysicsTestWorld t;
    const BodyId body = t.AddBody(Vector3(0.0f), Sphere(0.5f), 2.0f);
    t.World.SetUseGravity(body, false);
    t.World.AddForce(body, Vector3(10.0f, 0.0f, 0.0f), c.Mode);
    // Adding a force only queues it; the velocity must not change until the step.
    EXPECT_EQ(t.World.GetVelocity(body).x, 0.0f) << "applied before the step";
    t.World.Step();
    EXPECT_NEAR(t.World.GetVelocity(body).x, c.ExpectedVelocity, 1e-5f) << static_cast<int>(c.Mode);
    // The new velocity already moves the body in the same step, so the position is v x DT and not
    // zero.
    EXPECT_NEAR(t.World.GetBodyPosition(body).x, c.ExpectedVelocity * DT, 1e-6f) << static_cast<int>(c.Mode);
  }
}

TEST(RigidBody, ForcesAddUpBetweenStepsAndApplyOnlyOnce) {
  PhysicsTestWorld t;
  const BodyId body = t.AddBody(Vector3(0.0f), Sphere(0.5f), 2.0f);
  t.World.SetUseGravity(body, false);
  t.World.AddForce(body, Vector3(0.0f, 0.0f, 4.0f), ForceMode::Impulse);
  t.World.AddForce(body, Vector3(0.0f, 0.0f, 4.0f), ForceMode::Impulse);
  t.World.Step();
  // Two impulses of 4 on 2 kg make 8 / 2 = 4 m/s.
  EXPECT_NEAR(t.World.GetVelocity(body).z, 4.0f, 1e-5f);
  t.World.Step();
  // No force was added since, so an unchanged velocity shows that the step empties the queue. If
  // it were kept, this would read 8.
  EXPECT_NEAR(t.World.GetVelocity(body).z, 4.0f, 1e-5f);
}

TEST(RigidBody, DragScalesVelocityByOneMinusDragTimesStepNeverBelowZero) {
  // The factor for one step is 1 - drag x 0.02, held at zero or above. A drag of 25 gives 0.5, so
  // two steps turn 10 into 2.5. A drag of 500 would give -9 and throw the body backwards without
  // the limit.
  struct Case {
    float Drag;
    float Factor;
  } cases[] = {{0.0f, 1.0f}, {5.0f, 0.9f}, {25.0f, 0.5f}, {50.0f, 0.0f}, {500.0f, 0.0f}};
  for (const Case& c : cases) {
    PhysicsTestWorld t;
    const BodyId body = t.AddBody(Vector3(0.0f), Sphere(0.5f));
    t.World.SetUseGravity(body, false);
    t.World.SetDrag(body, c.Drag);
    t.World.SetAngularDrag(body, c.Drag);
    t.World.SetVelocity(body, Vector3(10.0f, 0.0f, 0.0f));
    t.World.SetAngularVelocity(body, Vector3(0.0f, 90.0f, 0.0f));
    t.World.Step();
    t.World.Step();
    EXPECT_NEAR(t.World.GetVelocity(body).x, 10.0f * c.Factor * c.Factor, 1e-4f) << "drag " << c.Drag;
    EXPECT_NEAR(t.World.GetAngularVelocity(body).y, 90.0f * c.Factor * c.Factor, 1e-3f) << "drag " << c.Drag;
  }
}

TEST(RigidBody, GravityFlagOffLeavesTheBodyFloating) {
  PhysicsTestWorld t;
  const BodyId body = t.AddBody(Vector3(0.0f, 3.0f, 0.0f), Box(1, 1, 1));
  t.World.SetUseGravity(body, false);
  t.Run(50);
  EXPECT_FLOAT_EQ(t.World.GetBodyPosition(body).y, 3.0f);
}

TEST(RigidBody, KinematicBodyIgnoresForcesGravityAndVelocity) {
  PhysicsTestWorld t;
  const BodyId body = t.AddBody(Vector3(1.0f, 5.0f, 0.0f), Box(1, 1, 1), 1.0f, true);
  t.World.AddForce(body, Vector3(100.0f, 0.0f, 0.0f), ForceMode::Impulse);
  t.World.AddTorque(body, Vector3(0.0f, 100.0f, 0.0f), ForceMode::Impulse);
  t.World.AddExplosionForce(body, 1000.0f, Vector3(0.0f, 5.0f, 0.0f), 10.0f, 1.0f, ForceMode::Impulse);
  t.World.SetVelocity(body, Vector3(0.0f, 0.0f, 3.0f));
  // None of the calls above may leave anything behind that a later step would apply, so the pose
  // is compared after 20 steps with the one the body was created with.
  t.Run(20);
  EXPECT_TRUE(math::Equal(t.World.GetBodyPosition(body), Vector3(1.0f, 5.0f, 0.0f)));
  EXPECT_TRUE(math::Equal(t.World.GetBodyRotation(body), Quaternion(1, 0, 0, 0)));
}

TEST(RigidBody, KinematicMoveIsReachedDuringTheNextStepAndPushesDynamicBodies) {
  PhysicsTestWorld t;
  t.AddFloor(0.0f);
  // The pusher's right face starts at 0.5 and the crate's left face at 0.7, so there is a gap of
  // 0.2 to close before any pushing begins.
  const BodyId pusher = t.AddBody(Vector3(0.0f, 0.5f, 0.0f), Box(1, 1, 1), 1.0f, true);
  const BodyId crate = t.AddBody(Vector3(1.2f, 0.5f, 0.0f), Box(1, 1, 1), 1.0f);
  t.Run(10);
  // Measured after ten steps, so that settling on the floor is not counted as pushing.
  const float crateStart = t.World.GetBodyPosition(crate).x;
  for (int i = 1; i <= 50; ++i) {
    const Vector3 target(0.04f * static_cast<float>(i), 0.5f, 0.0f);
    // The target has to be set again before every step. Moving 0.04 per step amounts to 2 m/s,
    // which is the velocity the body reports afterwards.
    t.World.MoveBodyPosition(pusher, target);
    EXPECT_FALSE(math::Equal(t.World.GetBodyPosition(pusher), target)) << "not before the step";
    t.World.Step();
    ASSERT_TRUE(math::Equal(t.World.GetBodyPosition(pusher), target)) << "step " << i;
  }
  EXPECT_NEAR(t.World.GetVelocity(pusher).x, 0.04f / DT, 1e-3f);
  // The pusher ends at x = 2, so its face is at 2.5 and the crate's centre must be near 3 or
  // beyond, about 1.8 past its start. The limit of 1 leaves room for solver error.
  EXPECT_GT(t.World.GetBodyPosition(crate).x, crateStart + 1.0f);
  // The pusher keeps its height and rotation: it is not moved by the collision.
  EXPECT_TRUE(math::Equal(t.World.GetBodyRotation(pusher), Quaternion(1, 0, 0, 0)));
}

TEST(RigidBody, KinematicMoveRotationTurnsTheBodyAtTheStep) {
  PhysicsTestWorld t;
  const BodyId door = t.AddBody(Vector3(0.0f), Box(1, 2, 0.1f), 1.0f, true);
  const Quaternion open = math::Euler(0.0f, 30.0f, 0.0f);
  t.World.MoveBodyRotation(door, open);
  t.World.Step();
  EXPECT_TRUE(math::Equal(t.World.GetBodyRotation(door), open));
  // The whole 30 degrees are covered in one step, so the reported speed is 30 / 0.02 = 1500
  // degrees per second.
  EXPECT_NEAR(t.World.GetAngularVelocity(door).y, 30.0f / DT, 1.0f);
}

TEST(RigidBody, TeleportIsSeenByQueriesAtOnceAndKeepsVelocity) {
  PhysicsTestWorld t;
  const BodyId body = t.AddBody(Vector3(0.0f), Box(1, 1, 1));
  t.World.SetUseGravity(body, false);
  t.World.SetVelocity(body, Vector3(1.0f, 0.0f, 0.0f));
  t.World.SetBodyPosition(body, Vector3(0.0f, 0.0f, 10.0f));
  // Cast before any step: the box's near face is already at 10 - 0.5.
  const auto hit = t.World.Raycast(Vector3(0.0f, 0.0f, 0.0f), kVectorForward);
  ASSERT_TRUE(hit.has_value());
  EXPECT_NEAR(hit->Distance, 9.5f, 1e-3f);
  t.World.Step();
  EXPECT_NEAR(t.World.GetVelocity(body).x, 1.0f, 1e-5f);
  EXPECT_NEAR(t.World.GetBodyPosition(body).z, 10.0f, 1e-5f);
}

TEST(RigidBody, DisabledBodyStaysPutAndIsBackAtRestWhenEnabled) {
  PhysicsTestWorld t;
  const BodyId body = t.AddBody(Vector3(0.0f, 5.0f, 0.0f), Box(1, 1, 1));
  t.Run(10);
  const Vector3 paused = t.World.GetBodyPosition(body);
  t.World.SetBodyEnabled(body, false);
  // Given while the body is disabled, this must be dropped and not saved up; otherwise it would
  // show in the velocity after the body is enabled again.
  t.World.AddForce(body, Vector3(0.0f, 100.0f, 0.0f), ForceMode::VelocityChange);
  t.Run(20);
  EXPECT_TRUE(math::Equal(t.World.GetBodyPosition(body), paused));
  // A disabled body's colliders are gone from queries too.
  EXPECT_FALSE(t.World.Raycast(Vector3(0.0f, paused.y, -5.0f), kVectorForward).has_value());
  t.World.SetBodyEnabled(body, true);
  // The speed gained in the ten steps before the pause, about 1.96 m/s, is not restored. One step
  // later the body has just one step's worth of gravity.
  EXPECT_EQ(t.World.GetVelocity(body), Vector3(0.0f));
  t.World.Step();
  EXPECT_NEAR(t.World.GetVelocity(body).y, -9.81f * DT, 1e-4f);
}

TEST(RigidBody, SwitchingKinematicOffLetsTheBodyFall) {
  PhysicsTestWorld t;
  const BodyId body = t.AddBody(Vector3(0.0f, 5.0f, 0.0f), Box(1, 1, 1), 1.0f, true);
  t.Run(5);
  t.World.SetKinematic(body, false);
  t.Run(20);
  // The fall starts from rest when the flag is cleared: 20 steps add up to 20 x 21 / 2 = 210 units
  // of g dt², about 0.82 m.
  EXPECT_NEAR(t.World.GetBodyPosition(body).y, 5.0f - 9.81f * DT * DT * 210.0f, 1e-3f);
  t.World.SetKinematic(body, true);
  const float height = t.World.GetBodyPosition(body).y;
  t.Run(5);
  EXPECT_FLOAT_EQ(t.World.GetBodyPosition(body).y, height);
}

TEST(RigidBody, CentreOfMassFollowsAnOffsetColliderWhileThePoseStaysTheObjects) {
  PhysicsTestWorld t;
  BodySettings settings;
  settings.Position = Vector3(2.0f, 3.0f, 0.0f);
  const BodyId body = t.World.CreateBody(settings);
  ColliderSettings collider;
  collider.Shape = Box(1, 1, 1);
  collider.Body = body;
  // For a collider with a body the position is relative to that body, so the box is centred on (3,
  // 3, 0) in the world, and so is the centre of mass.
  collider.Position = Vector3(1.0f, 0.0f, 0.0f);
  t.World.CreateCollider(collider);
  EXPECT_TRUE(math::Equal(t.World.GetCentreOfMass(body), Vector3(3.0f, 3.0f, 0.0f)));
  EXPECT_TRUE(math::Equal(t.World.GetBodyPosition(body), Vector3(2.0f, 3.0f, 0.0f)));
  t.World.SetUseGravity(body, false);
  t.World.SetAngularVelocity(body, Vector3(0.0f, 90.0f, 0.0f));
  t.World.SetAngularDrag(body, 0.0f);
  t.Run(50);  // a quarter turn about the centre of mass
  EXPECT_TRUE(math::Equal(t.World.GetCentreOfMass(body), Vector3(3.0f, 3.0f, 0.0f)));
  // The origin starts one unit to the -x side of the centre of mass. After 50 steps at 90 degrees
  // per second, a quarter turn about y, it has swung round to z = 1. Spinning about the body's
  // origin instead would leave z at 0.
  EXPECT_NEAR(t.World.GetBodyPosition(body).z, 1.0f, 0.02f);
}

TEST(RigidBody, ForceAtAPointOffTheCentreSpinsASphereByItsInertia) {
  PhysicsTestWorld t;
  const BodyId body = t.AddBody(Vector3(0.0f), Sphere(0.5f), 2.0f);
  t.World.SetUseGravity(body, false);
  t.World.SetAngularDrag(body, 0.0f);
  // Impulse (0,0,1) at (0.5,0,0): torque = r x J = (0,-0.5,0); inertia 0.4 m r² = 0.2.
  t.World.AddForceAtPosition(body, Vector3(0.0f, 0.0f, 1.0f), Vector3(0.5f, 0.0f, 0.0f), ForceMode::Impulse);
  t.World.Step();
  EXPECT_NEAR(t.World.GetVelocity(body).z, 0.5f, 1e-5f);
  // -0.5 / 0.2 = -2.5 rad/s, converted to about -143 degrees per second. The linear part is the
  // same as for a push through the centre, 1 / 2 = 0.5.
  EXPECT_NEAR(t.World.GetAngularVelocity(body).y, -0.5f / 0.2f * math::RAD_TO_DEG, 0.05f);
}

TEST(RigidBody, SleepingBodyWakesAndFallsWhenItsFloorIsRemoved) {
  PhysicsTestWorld t;
  const ColliderId floor = t.AddFloor(0.0f);
  const BodyId body = t.AddBody(Vector3(0.0f, 0.5f, 0.0f), Box(1, 1, 1));
  // Steps until the body sleeps, with a cap so that a body that stays awake fails the assertion
  // below and doesn't hang the test.
  for (int i = 0; i < 400 && !t.World.IsSleeping(body); ++i) t.World.Step();
  ASSERT_TRUE(t.World.IsSleeping(body));
  t.World.DestroyCollider(floor);
  t.Run(10);
  // Ten steps of free fall cover 0.216 m, from 0.5 to about 0.284. Nine would only reach about
  // 0.32, so the body has to wake as soon as the floor goes.
  EXPECT_LT(t.World.GetBodyPosition(body).y, 0.3f);
}

TEST(RigidBody, DestroyedBodyLeavesItsCollidersStaticAtTheirPose) {
  PhysicsTestWorld t;
  const BodyId body = t.World.CreateBody(BodySettings{.Position = Vector3(0.0f, 0.0f, 5.0f)});
  ColliderSettings settings;
  settings.Shape = Box(1, 1, 1);
  settings.Body = body;
  settings.Position = Vector3(0.0f, 0.0f, 1.0f);
  settings.ObjectId = 7;
  const ColliderId collider = t.World.CreateCollider(settings);
  t.World.DestroyBody(body);
  EXPECT_FALSE(t.World.IsAlive(body));
  ASSERT_TRUE(t.World.IsAlive(collider));
  // The collider survives its body and becomes static. Its world pose is kept, 5 + 1 = 6, so the
  // ray meets the near face at 5.5 even after 20 steps.
  EXPECT_TRUE(t.World.GetColliderBody(collider).IsNull());
  t.Run(20);
  const auto hit = t.World.Raycast(Vector3(0.0f), kVectorForward);
  ASSERT_TRUE(hit.has_value());
  EXPECT_NEAR(hit->Distance, 5.5f, 1e-3f);
  // Without a body, the hit object is the collider's own.
  EXPECT_EQ(hit->Collider.ObjectId(), 7u);
}

TEST(RigidBody, StaleAndNullHandlesAreHarmlessNoOps) {
  PhysicsTestWorld t;
  const BodyId body = t.AddBody(Vector3(0.0f, 1.0f, 0.0f), Box(1, 1, 1));
  t.World.DestroyBody(body);
  const BodyId reused = t.AddBody(Vector3(0.0f, 9.0f, 0.0f), Box(1, 1, 1));
  // The new body takes over the freed slot, so the index alone can't tell the two apart; the
  // handles must still compare unequal.
  EXPECT_EQ(reused.Index, body.Index);
  EXPECT_NE(reused, body);
  // Calls through a dead or a null id do nothing, and getters return zero. The checks after the
  // loop make sure none of them reached the body that now uses the same slot.
  for (BodyId stale : {body, BodyId{}}) {
    EXPECT_FALSE(t.World.IsAlive(stale));
    t.World.AddForce(stale, Vector3(1.0f), ForceMode::Impulse);
    t.World.SetBodyPosition(stale, Vector3(5.0f));
    t.World.SetKinematic(stale, true);
    t.World.DestroyBody(stale);
    EXPECT_EQ(t.World.GetBodyPosition(stale), Vector3(0.0f));
    EXPECT_EQ(t.World.GetMass(stale), 0.0f);
  }
  EXPECT_TRUE(math::Equal(t.World.GetBodyPosition(reused), Vector3(0.0f, 9.0f, 0.0f)));
  EXPECT_FALSE(t.World.IsKinematic(reused));
  t.World.DestroyCollider(ColliderId{});
  t.World.SetColliderEnabled(ColliderId{3, 9}, false);
  EXPECT_EQ(t.World.Move(MoverId{}, Vector3(1.0f), 0.1f), CollisionFlags::None);
  EXPECT_TRUE(t.World.GetMoverHits(MoverId{}).empty());
}

}  // namespace
}  // namespace engine
