/*
 * Tests the physics world's capsule mover directly, without scene components. MoverWorld makes a
 * floor and a mover already settled on it; tests add obstacles, call Move with a displacement and
 * the frame time, then read position, flags, velocity and hits. That state describes the latest
 * Move, so a check has to come before the next one. Moving does not step the simulation: tests
 * that need trigger events or body motion also call T.Run.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "tests/engine/physics/physics_test_world.h"

namespace engine {
namespace {

using test::PhysicsTestWorld;

// Turns displacement into velocity: 0.05 m in a frame is 3 m/s.
constexpr float FRAME = 1.0f / 60.0f;
// The gap the mover is expected to keep from surfaces, so feet standing on the floor may be
// anywhere from y = 0 to 0.08.
constexpr float SKIN = 0.08f;

// A floor at y = 0 and a standard mover (height 2, radius 0.5, centre 1 m above its feet) standing on it.
struct MoverWorld {
  PhysicsTestWorld T;
  MoverId Mover;

  // The mover starts 0.2 m up and is then moved down onto the floor, because it counts as grounded
  // only after a move that meets ground. The floor must therefore exist first.
  explicit MoverWorld(const Vector3& start = Vector3(0.0f)) {
    T.AddFloor(0.0f);
    MoverSettings settings;
    settings.Position = start + Vector3(0.0f, 0.2f, 0.0f);
    settings.Centre = Vector3(0.0f, 1.0f, 0.0f);
    settings.ObjectId = 8;
    Mover = T.World.CreateMover(settings);
    T.World.Move(Mover, Vector3(0.0f, -0.5f, 0.0f), FRAME);
  }
  Vector3 Position() const { return T.World.GetMoverPosition(Mover); }
  // Walks with a horizontal displacement per frame and a small downward push, as a player does.
  void Walk(const Vector3& perFrame, int frames) {
    // The downward 0.05 m presses the mover to the ground, so its flags and grounded state stay
    // current while it walks.
    for (int i = 0; i < frames; ++i) T.World.Move(Mover, perFrame + Vector3(0.0f, -0.05f, 0.0f), FRAME);
  }
  // A static box with its top face at height `top`, spanning z from `fromZ` to `fromZ + 6`.
  void AddStep(float top, float fromZ) {
    // Placing the centre at half the height rests the box on y = 0.
    T.AddStaticBox(Vector3(0.0f, top * 0.5f, fromZ + 3.0f), Vector3(6.0f, top, 6.0f));
  }
  // A ramp rising along +z at `degrees`, leaving the floor at z = fromZ.
  void AddRamp(float degrees, float fromZ) {
    // A negative turn about X lifts the +z end.
    const Quaternion tilt = math::Euler(-degrees, 0.0f, 0.0f);
    const Vector3 foot(0.0f, 0.0f, fromZ);
    // Chooses the centre so that the local point (0, 0.5, -5) on the top face lands on the foot.
    // Of the 20 m length, 5 m then run below the floor and 15 m rise from it, which leaves no lip
    // at the foot.
    const Vector3 centre = foot - math::Rotate(tilt, Vector3(0.0f, 0.5f, -5.0f));
    T.AddStaticBox(centre, Vector3(6.0f, 1.0f, 20.0f), 0, false, 0, tilt);
  }
};

TEST(CharacterMover, WalksAlongAFloorGroundedKeepingItsSkinGap) {
  MoverWorld w;
  ASSERT_TRUE(w.T.World.IsGrounded(w.Mover));
  for (int i = 0; i < 60; ++i) {
    const Vector3 before = w.Position();
    const CollisionFlags flags = w.T.World.Move(w.Mover, Vector3(0.0f, -0.05f, 0.05f), FRAME);
    ASSERT_EQ(flags, CollisionFlags::Below) << "frame " << i;
    ASSERT_TRUE(w.T.World.IsGrounded(w.Mover));
    // Velocity is the displacement actually made over the frame time.
    const Vector3 moved = w.Position() - before;
    ASSERT_TRUE(math::Equal(w.T.World.GetMoverVelocity(w.Mover), moved / FRAME)) << "frame " << i;
  }
  EXPECT_NEAR(w.Position().z, 3.0f, 1e-3f);
  EXPECT_GT(w.Position().y, 0.0f);
  EXPECT_LE(w.Position().y, SKIN + 1e-4f);
  EXPECT_NEAR(w.T.World.GetMoverVelocity(w.Mover).z, 3.0f, 1e-2f);
  // Velocity comes from the movement made, so the blocked downward push of 3 m/s does not show in
  // it.
  EXPECT_NEAR(w.T.World.GetMoverVelocity(w.Mover).y, 0.0f, 1e-3f);
}

TEST(CharacterMover, SlidesAlongAWallHitAtAnAngle) {
  MoverWorld w;
  const ColliderId wall = w.T.AddStaticBox(Vector3(2.5f, 2.0f, 0.0f), Vector3(1.0f, 4.0f, 40.0f));
  // Unblocked, x would reach 5 as z does. The wall holds the mover's centre at 2 - 0.5 - 0.08 =
  // 1.42.
  w.Walk(Vector3(0.05f, 0.0f, 0.05f), 100);
  // Stopped at the wall face (x = 2) with the skin gap, and slid on at full speed along it.
  EXPECT_LE(w.Position().x, 2.0f - 0.5f - SKIN + 2e-3f);
  EXPECT_GE(w.Position().x, 2.0f - 0.5f - SKIN - 2e-3f);
  EXPECT_NEAR(w.Position().z, 5.0f, 0.05f);
  const CollisionFlags flags = w.T.World.GetMoverFlags(w.Mover);
  EXPECT_TRUE(HasFlag(flags, CollisionFlags::Sides));
  EXPECT_TRUE(HasFlag(flags, CollisionFlags::Below));
  bool touchedWall = false;
  for (const ControllerHit& hit : w.T.World.GetMoverHits(w.Mover)) {
    // The floor is among the hits too, so only those on the wall are checked. Their normal points
    // from the wall towards the mover.
    if (hit.Collider.Collider != wall) continue;
    touchedWall = true;
    EXPECT_GT(glm::dot(hit.Normal, Vector3(-1.0f, 0.0f, 0.0f)), 0.9999f);
    EXPECT_NEAR(hit.Point.x, 2.0f, 1e-2f);
  }
  EXPECT_TRUE(touchedWall);
}

TEST(CharacterMover, StepsOntoObstaclesUpToTheStepOffsetOnly) {
  // The cases bracket the default step offset between 0.25 and 0.35 m.
  struct Case {
    float Height;
    bool Climbs;
  } cases[] = {{0.1f, true}, {0.25f, true}, {0.35f, false}, {0.5f, false}};
  for (const Case& c : cases) {
    MoverWorld w;
    w.AddStep(c.Height, 2.0f);
    // 80 frames of 0.05 m give 4 m, which is 2 m past the step's edge if the mover gets up without
    // losing speed.
    w.Walk(Vector3(0.0f, 0.0f, 0.05f), 80);
    if (c.Climbs) {
      EXPECT_NEAR(w.Position().z, 4.0f, 0.05f) << c.Height;
      // Accepts feet from the step's top to one skin gap above it, with 1 mm to spare.
      EXPECT_NEAR(w.Position().y, c.Height + SKIN * 0.5f, SKIN * 0.5f + 1e-3f) << c.Height;
      EXPECT_TRUE(w.T.World.IsGrounded(w.Mover)) << c.Height;
    } else {
      // Held at the edge by the rounded bottom of the capsule, never on top.
      EXPECT_LT(w.Position().z, 1.5f) << c.Height;
      EXPECT_LE(w.Position().y, SKIN + 1e-3f) << c.Height;
      EXPECT_TRUE(HasFlag(w.T.World.GetMoverFlags(w.Mover), CollisionFlags::Sides)) << c.Height;
    }
  }
}

TEST(CharacterMover, ClimbsSlopesWithinItsLimitAndStopsAtSteeperOnes) {
  // The cases bracket the default slope limit between 40 and 50 degrees.
  struct Case {
    float Degrees;
    bool Climbs;
  } cases[] = {{20.0f, true}, {40.0f, true}, {50.0f, false}, {60.0f, false}};
  for (const Case& c : cases) {
    MoverWorld w;
    w.AddRamp(c.Degrees, 2.0f);
    // Up to 7.5 m of walking. On the 20 degree ramp a height of 1 m is reached about 2.7 m past
    // the foot, so there is room enough to pass the check below.
    w.Walk(Vector3(0.0f, 0.0f, 0.05f), 150);
    if (c.Climbs) {
      EXPECT_GT(w.Position().z, 4.0f) << c.Degrees;
      EXPECT_GT(w.Position().y, 1.0f) << c.Degrees;
    } else {
      EXPECT_LT(w.Position().z, 2.0f) << c.Degrees;
      // It may rest against the foot of the slope, never climb it.
      EXPECT_LT(w.Position().y, 0.2f) << c.Degrees;
    }
  }
}

TEST(CharacterMover, ReportsAboveWhenMovingUpIntoACeilingAndNoGroundInTheAir) {
  MoverWorld w;
  w.T.AddStaticBox(Vector3(0.0f, 3.0f, 0.0f), Vector3(4.0f, 0.2f, 4.0f));  // ceiling underside at 2.9
  const CollisionFlags up = w.T.World.Move(w.Mover, Vector3(0.0f, 2.0f, 0.0f), FRAME);
  EXPECT_EQ(up, CollisionFlags::Above);
  EXPECT_FALSE(w.T.World.IsGrounded(w.Mover));
  // The capsule is 2 m tall, so its top stops at 2.9 - 0.08 = 2.82 and the feet at 0.82 instead of
  // 2 m up.
  EXPECT_NEAR(w.Position().y + 2.0f, 2.9f - SKIN, 2e-3f);
  const Vector3 before = w.Position();
  // From 0.82 m, a fall of 0.1 m meets nothing, so the whole displacement is made and 0.1 m in
  // 1/60 s reads as 6 m/s.
  const CollisionFlags fall = w.T.World.Move(w.Mover, Vector3(0.1f, -0.1f, 0.0f), FRAME);
  EXPECT_EQ(fall, CollisionFlags::None);
  EXPECT_TRUE(math::Equal(w.Position() - before, Vector3(0.1f, -0.1f, 0.0f)));
  EXPECT_TRUE(math::Equal(w.T.World.GetMoverVelocity(w.Mover), Vector3(6.0f, -6.0f, 0.0f)));
}

TEST(CharacterMover, IgnoresMovesShorterThanTheMinimumDistance) {
  MoverWorld w;
  const Vector3 before = w.Position();
  EXPECT_EQ(w.T.World.Move(w.Mover, Vector3(0.0f, 0.0f, 0.0005f), FRAME), CollisionFlags::None);
  EXPECT_EQ(w.Position(), before);
  EXPECT_EQ(w.T.World.GetMoverVelocity(w.Mover), Vector3(0.0f));
  // The mover was grounded before this call. An ignored move still resets the state, so a caller
  // that stops pushing down loses the ground.
  EXPECT_FALSE(w.T.World.IsGrounded(w.Mover));
}

TEST(CharacterMover, DisabledMoverIsOutOfTheWorldAndReturnsWhereItWasPut) {
  MoverWorld w;
  w.T.World.SetMoverEnabled(w.Mover, false);
  // The ray passes through the place where the mover stood and above the floor, so a hit could
  // only be the mover.
  EXPECT_FALSE(w.T.World.Raycast(Vector3(0.0f, 1.0f, -5.0f), kVectorForward).has_value());
  EXPECT_EQ(w.T.World.Move(w.Mover, Vector3(0.0f, 0.0f, 1.0f), FRAME), CollisionFlags::None);
  w.T.World.SetMoverPosition(w.Mover, Vector3(10.0f, 0.0f, 0.0f));
  w.T.World.SetMoverEnabled(w.Mover, true);
  const auto hit = w.T.World.Raycast(Vector3(10.0f, 1.0f, -5.0f), kVectorForward);
  ASSERT_TRUE(hit.has_value());
  // From z = -5 to the capsule's surface at z = -0.5: rays meet the radius itself, without the
  // skin gap.
  EXPECT_NEAR(hit->Distance, 4.5f, 1e-3f);
  w.T.World.Move(w.Mover, Vector3(0.0f, 0.0f, 0.1f), FRAME);
  EXPECT_NEAR(w.Position().x, 10.0f, 1e-4f);
  EXPECT_NEAR(w.Position().z, 0.1f, 1e-4f);
}

TEST(CharacterMover, HeightChangesKeepTheCentre) {
  MoverWorld w;
  w.T.World.SetMoverHeight(w.Mover, 1.0f);
  // The capsule's centre stays 1 m above the position, so halving the height lifts the bottom and
  // lowers the top by 0.5 m.
  const float centre = w.Position().y + 1.0f;
  const auto top = w.T.World.Raycast(Vector3(0.0f, 5.0f, 0.0f), -kVectorUp);
  ASSERT_TRUE(top.has_value());
  EXPECT_NEAR(top->Point.y, centre + 0.5f, 1e-3f);
  EXPECT_EQ(w.T.World.GetMoverSettings(w.Mover).Height, 1.0f);
  // Below twice the radius the capsule is a sphere.
  w.T.World.SetMoverHeight(w.Mover, 0.2f);
  // Twice the radius of 0.5 is the smallest height, so 0.2 is stored as 1.0.
  EXPECT_EQ(w.T.World.GetMoverSettings(w.Mover).Height, 1.0f);
}

TEST(CharacterMover, CountsAsAKinematicBodyForTriggers) {
  MoverWorld w;
  const ColliderId trigger =
      w.T.AddStaticBox(Vector3(0.0f, 1.0f, 3.0f), Vector3(2.0f), Layers::IGNORE_RAYCAST, true, 31);
  for (int i = 0; i < 60; ++i) {
    w.T.World.Move(w.Mover, Vector3(0.0f, -0.05f, 0.05f), FRAME);
    // Contacts are found by the simulation step, so one step follows each move. The walk ends at z
    // = 3, inside the trigger's z 2..4.
    w.T.Run(1);
  }
  // Standing inside must not raise a second enter.
  w.T.Run(30);
  ASSERT_EQ(w.T.Count(ContactKind::TriggerEnter), 1);
  EXPECT_EQ(w.T.Count(ContactKind::CollisionEnter), 0);
  const ContactEvent& event = w.T.Events.front();
  EXPECT_EQ(event.A.Collider, trigger);
  EXPECT_EQ(event.B.Mover, w.Mover);
  EXPECT_EQ(event.B.Collider, w.T.World.GetMoverCollider(w.Mover));
  // The ObjectId that MoverWorld gave the mover.
  EXPECT_EQ(event.B.ObjectId(), 8u);
}

TEST(CharacterMover, IsBlockedByBodiesAndPushesNone) {
  MoverWorld w;
  const BodyId crate = w.T.AddBody(Vector3(0.0f, 0.5f, 2.0f), test::Box(1, 1, 1), 50.0f);
  // Lets the crate settle, so that later movement can only come from the mover.
  w.T.Run(20);
  const Vector3 crateStart = w.T.World.GetBodyPosition(crate);
  w.Walk(Vector3(0.0f, 0.0f, 0.05f), 40);
  // The crate's near face is at z = 1.5, which stops the mover at 1.5 - 0.5 - 0.08 = 0.92 instead
  // of the 2 m it was asked to walk.
  EXPECT_LE(w.Position().z, 1.5f - 0.5f - SKIN + 2e-3f);
  // A push would show only once the simulation steps, so it runs again before the crate is
  // compared.
  w.T.Run(20);
  EXPECT_NEAR(glm::length(w.T.World.GetBodyPosition(crate) - crateStart), 0.0f, 1e-2f);
}

}  // namespace
}  // namespace engine
