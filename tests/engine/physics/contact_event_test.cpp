/*
 * Steps a small physics world and checks which contact events come out: trigger enter and exit,
 * and collision enter. The tests add static boxes and moving bodies, run a number of steps, then
 * count and inspect what the helper gathered in Events, which keeps growing over successive Run
 * calls. World.Events() is different: it holds the events of the latest step, so the test that
 * destroys colliders while reading calls Step directly. In the trigger pairs checked side by side,
 * A is the trigger and B the collider that met it, while a collision may list its sides in either
 * order.
 */
#include <gtest/gtest.h>

#include "tests/engine/physics/physics_test_world.h"

namespace engine {
namespace {

using test::Box;
using test::Capsule;
using test::PhysicsTestWorld;
using test::Sphere;

// The two ids differ so that an event with its sides swapped, or with the wrong object attached,
// fails the comparison.
constexpr uint64_t TRIGGER_OBJECT = 77;
constexpr uint64_t WALKER_OBJECT = 5;

// A kinematic capsule walking along +x through a static trigger box at x = 3.
struct TriggerWalk {
  // Declared before the ids because the constructor body fills those by calling into this world.
  PhysicsTestWorld T;
  BodyId Walker;
  ColliderId Trigger;

  // The box is 2 wide and centred on x = 3, so it covers x = 2 to 4. The walker starts outside it
  // at x = 0, which means the first steps must not report anything.
  TriggerWalk() {
    Trigger = T.AddStaticBox(Vector3(3.0f, 1.0f, 0.0f), Vector3(2.0f, 2.0f, 2.0f), Layers::IGNORE_RAYCAST, true,
                             TRIGGER_OBJECT);
    Walker = T.AddBody(Vector3(0.0f, 1.0f, 0.0f), Capsule(0.4f, 1.8f), 1.0f, true, WALKER_OBJECT);
  }
  // Moves the walker in equal parts and simulates one step after each, so the trigger sees it pass
  // through instead of jump. From x = 0 to 3 in 30 steps, step 15 puts it at 1.5 and step 30
  // exactly at 3. With zero steps it stays where it is.
  void WalkTo(float x, int steps) {
    // Read once before the loop, because the moves below change the body's position and the
    // interpolation needs a fixed origin.
    const float start = T.World.GetBodyPosition(Walker).x;
    for (int i = 1; i <= steps; ++i) {
      T.World.MoveBodyPosition(Walker, Vector3(start + (x - start) * static_cast<float>(i) / steps, 1.0f, 0.0f));
      T.Run(1);
    }
  }
};

TEST(ContactEvents, TriggerEnterFiresOnceWhenAKinematicBodyWalksInAndExitWhenItLeaves) {
  TriggerWalk walk;
  walk.WalkTo(3.0f, 30);
  ASSERT_EQ(walk.T.Count(ContactKind::TriggerEnter), 1);
  // Run adds to Events, so this reference is read before the next Run and not used after it.
  const ContactEvent& enter = walk.T.Events.back();
  EXPECT_EQ(enter.Kind, ContactKind::TriggerEnter);
  EXPECT_EQ(enter.A.Collider, walk.Trigger);
  EXPECT_TRUE(enter.A.IsTrigger);
  EXPECT_EQ(enter.A.ObjectId(), TRIGGER_OBJECT);
  EXPECT_EQ(enter.B.Body, walk.Walker);
  EXPECT_EQ(enter.B.ObjectId(), WALKER_OBJECT);
  // The body's user id is 1000 above the object id, here 1005 against 5, so mixing up the two
  // fields would show.
  EXPECT_EQ(enter.B.BodyUserId, WALKER_OBJECT + 1000);
  walk.T.Run(50);  // standing inside
  EXPECT_EQ(walk.T.Count(ContactKind::TriggerEnter), 1);
  EXPECT_EQ(walk.T.Count(ContactKind::TriggerExit), 0);
  // Ends at x = 7, well past the box's far face at 4, so the exit must come during this walk.
  walk.WalkTo(7.0f, 30);
  EXPECT_EQ(walk.T.Count(ContactKind::TriggerExit), 1);
  EXPECT_EQ(walk.T.Count(ContactKind::TriggerEnter), 1);
  EXPECT_EQ(walk.T.Count(ContactKind::CollisionEnter), 0);
}

TEST(ContactEvents, CollisionEnterFiresOnceForADynamicBodyLandingOnTheFloor) {
  PhysicsTestWorld t;
  const ColliderId floor = t.AddFloor(0.0f);
  const BodyId crate = t.AddBody(Vector3(0.0f, 2.0f, 0.0f), Box(1, 1, 1), 1.0f, false, 3);
  // The crate's underside starts at y = 1.5 and already moves down at 2 m/s. Gravity adds to that,
  // which is why the impact speed is later expected to exceed 2.
  t.World.SetVelocity(crate, Vector3(0.0f, -2.0f, 0.0f));
  t.Run(150);
  ASSERT_EQ(t.Count(ContactKind::CollisionEnter), 1);
  EXPECT_EQ(t.Count(ContactKind::CollisionExit), 0);
  EXPECT_EQ(t.Count(ContactKind::TriggerEnter), 0);
  const ContactEvent& event = t.Events.front();
  // Which collider comes first in a collision is not fixed, so the checks work out the crate's
  // side before reading it.
  const bool floorFirst = event.A.Collider == floor;
  const ColliderInfo& crateSide = floorFirst ? event.B : event.A;
  EXPECT_EQ(crateSide.Body, crate);
  EXPECT_EQ(crateSide.ObjectId(), 3u);
  EXPECT_NEAR(event.Point.y, 0.0f, 0.05f);
  // The normal points from B to A; the crate was falling onto the floor.
  EXPECT_NEAR(std::fabs(event.Normal.y), 1.0f, 1e-3f);
  // The relative velocity is that of A as seen from B. With the floor as A it points up, so the
  // sign is flipped to get the crate's own downward speed.
  const float crateRelativeY = floorFirst ? -event.RelativeVelocity.y : event.RelativeVelocity.y;
  EXPECT_LT(crateRelativeY, -2.0f);
}

TEST(ContactEvents, PairsWithoutAMovingSideReportNothing) {
  // Static x static, static trigger x static, kinematic x static, kinematic x kinematic.
  PhysicsTestWorld t;
  // The three static boxes overlap one another, and both kinematic boxes reach into the first
  // solid one and into the trigger. Each kind of pair named above therefore really touches, and
  // silence is not due to distance.
  t.AddStaticBox(Vector3(0.0f), Vector3(2.0f));
  t.AddStaticBox(Vector3(0.5f, 0.0f, 0.0f), Vector3(2.0f));
  t.AddStaticBox(Vector3(0.0f, 0.5f, 0.0f), Vector3(2.0f), 0, true);
  t.AddBody(Vector3(0.0f, 1.0f, 0.0f), Box(1, 1, 1), 1.0f, true);
  t.AddBody(Vector3(0.0f, 1.2f, 0.0f), Box(1, 1, 1), 1.0f, true);
  t.Run(5);
  // Only the kinematic bodies inside the static trigger count.
  EXPECT_EQ(t.Count(ContactKind::CollisionEnter), 0);
  EXPECT_EQ(t.Count(ContactKind::TriggerEnter), 2);
  // An event with two null bodies would come from a static pair, such as the trigger and the solid
  // boxes it overlaps.
  for (const ContactEvent& event : t.Events) EXPECT_FALSE(event.B.Body.IsNull() && event.A.Body.IsNull());
}

TEST(ContactEvents, TheLayerMatrixSilencesPairsOfLayersThatDoNotCollide) {
  WorldSettings settings;
  settings.Layers.SetCollides(8, 14, false);
  PhysicsTestWorld t(settings);
  t.AddStaticBox(Vector3(0.0f), Vector3(4.0f), 14, true);
  t.AddBody(Vector3(0.0f), Sphere(0.5f), 1.0f, true);
  // AddBody returns the body's id, so the collider's id comes from LastCollider.
  const ColliderId collider = t.LastCollider;
  // Must happen before the first step, otherwise the pair would be seen on the sphere's initial
  // layer and report an enter.
  t.World.SetColliderLayer(collider, 8);
  t.Run(3);
  EXPECT_TRUE(t.Events.empty());
  // Nothing moves here: changing the layer alone lets the overlapping pair start on the next step.
  t.World.SetColliderLayer(collider, 0);
  t.Run(1);
  EXPECT_EQ(t.Count(ContactKind::TriggerEnter), 1);
}

TEST(ContactEvents, TheLayerMatrixAppliesToEachColliderOfABody) {
  // A body whose lower collider is on a layer the floor ignores, whose upper one collides: the lower
  // one sinks into the floor until the upper one lands.
  WorldSettings settings;
  settings.Layers.SetCollides(8, 12, false);
  PhysicsTestWorld t(settings);
  // The top face lies at y = 0, as the box is 1 high and centred at -0.5.
  const ColliderId floor = t.AddStaticBox(Vector3(0.0f, -0.5f, 0.0f), Vector3(20.0f, 1.0f, 20.0f), 12);
  const BodyId body = t.World.CreateBody(BodySettings{.Position = Vector3(0.0f, 2.0f, 0.0f), .AngularDrag = 5.0f});
  ColliderSettings part;
  part.Body = body;
  part.Shape = Box(1, 1, 1);
  part.Layer = 8;
  const ColliderId ghostly = t.World.CreateCollider(part);
  part.Position = Vector3(0.0f, 1.5f, 0.0f);
  part.Layer = 0;
  const ColliderId solid = t.World.CreateCollider(part);
  t.Run(150);
  // The upper box is centred 1.5 above the body and its underside is 1 above it, so it rests on y
  // = 0 when the body is at -1. Had the lower box landed, the body would have stopped at 0.5.
  EXPECT_NEAR(t.World.GetBodyPosition(body).y, -1.0f, 0.03f);
  ASSERT_EQ(t.Count(ContactKind::CollisionEnter), 1);
  const ContactEvent& event = t.Events.front();
  EXPECT_TRUE((event.A.Collider == floor && event.B.Collider == solid) ||
              (event.B.Collider == floor && event.A.Collider == solid));
  for (const ContactEvent& e : t.Events) EXPECT_NE(e.A.Collider, ghostly);
}

TEST(ContactEvents, DestroyingCollidersWhileReadingEventsIsSafeAndEndsTheirPairs) {
  PhysicsTestWorld t;
  const ColliderId trigger = t.AddStaticBox(Vector3(0.0f), Vector3(10.0f), 0, true, TRIGGER_OBJECT);
  std::vector<BodyId> bodies;
  for (int i = 0; i < 4; ++i) {
    bodies.push_back(t.AddBody(Vector3(static_cast<float>(i), 0.0f, 0.0f), Sphere(0.3f), 1.0f, true, 10 + i));
  }
  t.World.Step();
  ASSERT_EQ(t.World.Events().size(), 4u);
  // A handler that destroys everything it is told about, and the trigger itself.
  for (const ContactEvent& event : t.World.Events()) {
    t.World.DestroyBody(event.B.Body);
    t.World.DestroyCollider(event.B.Collider);
    t.World.DestroyCollider(trigger);
    // Still readable after the trigger is gone, because the event carries the object id itself.
    EXPECT_EQ(event.A.ObjectId(), TRIGGER_OBJECT);
  }
  for (BodyId body : bodies) EXPECT_FALSE(t.World.IsAlive(body));
  t.World.Step();
  // The pairs end in the step after the destruction, one exit for each of the four spheres. The
  // events must still name both sides although the colliders no longer exist.
  ASSERT_EQ(t.World.Events().size(), 4u);
  for (const ContactEvent& event : t.World.Events()) {
    EXPECT_EQ(event.Kind, ContactKind::TriggerExit);
    EXPECT_FALSE(t.World.IsAlive(event.A.Collider));
    EXPECT_EQ(event.A.ObjectId(), TRIGGER_OBJECT);
    EXPECT_GE(event.B.ObjectId(), 10u);
  }
  t.World.Step();
  EXPECT_TRUE(t.World.Events().empty());
}

TEST(ContactEvents, TriggerOnABodyFollowsItAndMeetsStaticColliders) {
  PhysicsTestWorld t;
  const ColliderId wall = t.AddStaticBox(Vector3(5.0f, 0.0f, 0.0f), Vector3(1.0f, 4.0f, 4.0f));
  BodySettings settings;
  settings.IsKinematic = true;
  const BodyId body = t.World.CreateBody(settings);
  ColliderSettings sensor;
  sensor.Shape = Sphere(1.0f);
  sensor.Body = body;
  sensor.IsTrigger = true;
  // The offset is relative to the body. With the body at x = 0 the sensor is centred at 1 and
  // reaches x = 2, far from the wall, so the first two steps stay silent.
  sensor.Position = Vector3(1.0f, 0.0f, 0.0f);
  const ColliderId trigger = t.World.CreateCollider(sensor);
  t.Run(2);
  EXPECT_TRUE(t.Events.empty());
  t.World.SetBodyPosition(body, Vector3(2.8f, 0.0f, 0.0f));  // sensor reaches x = 4.8 > wall face 4.5
  t.Run(1);
  ASSERT_EQ(t.Count(ContactKind::TriggerEnter), 1);
  EXPECT_EQ(t.Events.back().A.Collider, trigger);
  EXPECT_EQ(t.Events.back().A.Body, body);
  EXPECT_EQ(t.Events.back().B.Collider, wall);
}

TEST(ContactEvents, DisablingAColliderEndsItsPairAndEnablingStartsItAgain) {
  PhysicsTestWorld t;
  const ColliderId trigger = t.AddStaticBox(Vector3(0.0f), Vector3(4.0f), 0, true);
  t.AddBody(Vector3(0.0f), Sphere(0.5f), 1.0f, true);
  t.Run(3);
  t.World.SetColliderEnabled(trigger, false);
  t.Run(3);
  t.World.SetColliderEnabled(trigger, true);
  t.Run(3);
  // One enter from the first overlap and one after enabling; the exit between them comes from
  // disabling. Nothing moves, so no other change can add events.
  EXPECT_EQ(t.Count(ContactKind::TriggerEnter), 2);
  EXPECT_EQ(t.Count(ContactKind::TriggerExit), 1);
}

}  // namespace
}  // namespace engine
