/*
 * Checks the contact events of kinematic bodies that carry the AgentDriven flag: they raise
 * collision enters and exits against static and kinematic colliders, where a plain kinematic body
 * raises none. DoorWalk sets up a door and an enemy in a world of its own, WalkTo moves the enemy
 * while stepping physics, and the events gather in T.Events for the tests to count. Counts run
 * over the whole walk, so later checks include earlier contacts.
 */
#include <gtest/gtest.h>

#include "tests/engine/physics/physics_test_world.h"

namespace engine {
namespace {

using test::Box;
using test::PhysicsTestWorld;

// Bodies add 1000 to these and colliders 2000, so a mixed-up id shows: the door's kinematic body
// is 1009 and its collider 2009.
constexpr uint64_t ENEMY_OBJECT = 4;
constexpr uint64_t DOOR_OBJECT = 9;

// A kinematic box walked along +x, by moves or teleports, into a door at x = 3 and out past it.
struct DoorWalk {
  PhysicsTestWorld T;
  BodyId Enemy;
  ColliderId EnemyCollider;
  ColliderId Door;

  // `kinematicDoor`: the door is a kinematic body rather than a static collider.
  DoorWalk(bool agentDriven, bool kinematicDoor = false) {
    // Either way the door spans x 2.9..3.1. The enemy is 0.8 m wide, so the two overlap while its
    // centre is between x = 2.5 and x = 3.5.
    if (kinematicDoor) {
      BodySettings body;
      body.Position = Vector3(3.0f, 1.0f, 0.0f);
      body.IsKinematic = true;
      body.ObjectId = DOOR_OBJECT;
      body.UserId = DOOR_OBJECT + 1000;
      const BodyId door = T.World.CreateBody(body);
      ColliderSettings collider;
      collider.Shape = Box(0.2f, 2.0f, 2.0f);
      collider.Body = door;
      collider.ObjectId = DOOR_OBJECT;
      collider.UserId = DOOR_OBJECT + 2000;
      Door = T.World.CreateCollider(collider);
    } else {
      Door = T.AddStaticBox(Vector3(3.0f, 1.0f, 0.0f), Vector3(0.2f, 2.0f, 2.0f), 0, false, DOOR_OBJECT);
    }
    BodySettings body;
    body.Position = Vector3(0.0f, 1.0f, 0.0f);
    body.UseGravity = false;
    body.IsKinematic = true;
    body.AgentDriven = agentDriven;
    body.ObjectId = ENEMY_OBJECT;
    body.UserId = ENEMY_OBJECT + 1000;
    Enemy = T.World.CreateBody(body);
    ColliderSettings collider;
    collider.Shape = Box(0.8f, 1.8f, 0.8f);
    collider.Body = Enemy;
    collider.ObjectId = ENEMY_OBJECT;
    collider.UserId = ENEMY_OBJECT + 2000;
    EnemyCollider = T.World.CreateCollider(collider);
  }

  // Goes from the current x to the given one in equal parts with one physics step after each, so 3
  // m in 30 steps is 0.1 m a step. The start is read once, before the loop, because the body's
  // position changes inside it. With 0 steps nothing moves.
  void WalkTo(float x, int steps, bool teleport = false) {
    const float start = T.World.GetBodyPosition(Enemy).x;
    for (int i = 1; i <= steps; ++i) {
      const Vector3 target(start + (x - start) * static_cast<float>(i) / steps, 1.0f, 0.0f);
      if (teleport) {
        T.World.SetBodyPosition(Enemy, target);
      } else {
        T.World.MoveBodyPosition(Enemy, target);
      }
      T.Run(1);
    }
  }

  // Enter events between the enemy and the door, of any kind; both sides must be named right.
  int Enters() const {
    int count = 0;
    for (const ContactEvent& event : T.Events) {
      if (event.Kind != ContactKind::CollisionEnter && event.Kind != ContactKind::TriggerEnter) continue;
      ++count;
      // The order of the two sides is not assumed, so the enemy's collider tells them apart. If
      // neither side is the enemy, the checks below fail.
      const bool enemyFirst = event.A.Collider == EnemyCollider;
      const ColliderInfo& enemy = enemyFirst ? event.A : event.B;
      const ColliderInfo& door = enemyFirst ? event.B : event.A;
      EXPECT_EQ(enemy.Collider, EnemyCollider);
      EXPECT_EQ(enemy.Body, Enemy);
      EXPECT_EQ(enemy.ObjectId(), ENEMY_OBJECT);
      EXPECT_EQ(door.Collider, Door);
      EXPECT_EQ(door.ObjectId(), DOOR_OBJECT);
    }
    return count;
  }
};

TEST(AgentDrivenBodies, WalkingIntoAStaticColliderRaisesOneEnterAndAnExitOnLeaving) {
  DoorWalk walk(true);
  walk.WalkTo(3.0f, 30);  // into the door, half way through it
  // Fatal, because back() below needs an event in the list.
  ASSERT_EQ(walk.Enters(), 1);
  EXPECT_EQ(walk.T.Count(ContactKind::CollisionEnter), 1);
  EXPECT_EQ(walk.T.Count(ContactKind::CollisionExit), 0);
  EXPECT_EQ(walk.T.Events.back().Kind, ContactKind::CollisionEnter);
  // Contacts only: neither side is pushed.
  EXPECT_NEAR(walk.T.World.GetBodyPosition(walk.Enemy).x, 3.0f, 1e-4f);
  walk.T.Run(20);  // standing in it
  EXPECT_EQ(walk.T.Count(ContactKind::CollisionEnter), 1);
  EXPECT_EQ(walk.T.Count(ContactKind::CollisionExit), 0);
  // The enemy is clear of the door once its centre is past x = 3.5, well before the walk ends.
  walk.WalkTo(6.0f, 30);
  EXPECT_EQ(walk.T.Count(ContactKind::CollisionEnter), 1);
  ASSERT_EQ(walk.T.Count(ContactKind::CollisionExit), 1);
  EXPECT_EQ(walk.T.Events.back().Kind, ContactKind::CollisionExit);
  EXPECT_EQ(walk.T.Count(ContactKind::TriggerEnter), 0);
  // Back in again: a new pair, a new enter.
  walk.WalkTo(3.0f, 30, true);
  EXPECT_EQ(walk.T.Count(ContactKind::CollisionEnter), 2);
  EXPECT_EQ(walk.Enters(), 2);
}

TEST(AgentDrivenBodies, TeleportingIntoAStaticColliderRaisesTheEnterToo) {
  DoorWalk walk(true);
  // Teleports of 0.3 m go from x = 2.4, still clear of the door, to 2.7, which overlaps it. The
  // last one, to 3.0, stays inside and must not raise a second enter.
  walk.WalkTo(3.0f, 10, true);
  EXPECT_EQ(walk.Enters(), 1);
  EXPECT_EQ(walk.T.Count(ContactKind::CollisionEnter), 1);
}

TEST(AgentDrivenBodies, APlainKinematicBodyRaisesNothingAgainstStaticOrKinematicColliders) {
  // The baseline for the flag: the same walk in and out without it must leave the list empty for
  // both kinds of door.
  for (const bool kinematicDoor : {false, true}) {
    DoorWalk walk(false, kinematicDoor);
    walk.WalkTo(3.0f, 30);
    walk.T.Run(10);
    walk.WalkTo(6.0f, 30);
    EXPECT_TRUE(walk.T.Events.empty()) << "kinematic door: " << kinematicDoor;
  }
}

TEST(AgentDrivenBodies, WalkingIntoAKinematicDoorRaisesOneEnterAndTheDoorStaysPut) {
  DoorWalk walk(true, true);
  const BodyId door = walk.T.World.GetColliderBody(walk.Door);
  walk.WalkTo(3.0f, 30);
  ASSERT_EQ(walk.Enters(), 1);
  EXPECT_EQ(walk.T.Count(ContactKind::CollisionEnter), 1);
  // Read this reference before the next Run, which can add events to the list and so move its
  // elements.
  const ContactEvent& enter = walk.T.Events.back();
  const ColliderInfo& doorSide = enter.A.Collider == walk.Door ? enter.A : enter.B;
  EXPECT_EQ(doorSide.Body, door);
  EXPECT_EQ(doorSide.BodyUserId, DOOR_OBJECT + 1000);
  walk.T.Run(20);
  EXPECT_EQ(walk.T.Count(ContactKind::CollisionEnter), 1);
  // The door was given no move, so a changed position could only come from the contact.
  EXPECT_TRUE(math::Equal(walk.T.World.GetBodyPosition(door), Vector3(3.0f, 1.0f, 0.0f)));
  walk.WalkTo(6.0f, 30);
  EXPECT_EQ(walk.T.Count(ContactKind::CollisionExit), 1);
}

TEST(AgentDrivenBodies, TurningTheFlagOnOrOffTakesEffectForAPairAlreadyOverlapping) {
  DoorWalk walk(false);
  walk.WalkTo(3.0f, 30);
  EXPECT_TRUE(walk.T.Events.empty());
  // The enemy stands still in the door from here on, so the events below come from the flag and
  // not from movement.
  walk.T.World.SetAgentDriven(walk.Enemy, true);
  EXPECT_TRUE(walk.T.World.IsAgentDriven(walk.Enemy));
  walk.T.Run(1);
  EXPECT_EQ(walk.Enters(), 1);
  walk.T.World.SetAgentDriven(walk.Enemy, false);
  walk.T.Run(1);
  // The boxes still overlap; clearing the flag alone ends the contact.
  EXPECT_EQ(walk.T.Count(ContactKind::CollisionExit), 1);
  walk.T.Run(10);
  // One enter and one exit; the ten further steps add nothing.
  EXPECT_EQ(walk.T.Events.size(), 2u);
}

TEST(AgentDrivenBodies, TheFlagChangesNothingForADynamicBody) {
  // Two crates dropped on a floor, one flagged: each lands with one enter and rests at the same height.
  float rest[2] = {0.0f, 0.0f};
  int enters[2] = {0, 0};
  // Each crate gets its own world, so the two runs differ in the flag alone.
  for (int flagged = 0; flagged < 2; ++flagged) {
    PhysicsTestWorld t;
    t.AddFloor(0.0f);
    BodySettings body;
    body.Position = Vector3(0.0f, 2.0f, 0.0f);
    body.AgentDriven = flagged == 1;
    const BodyId crate = t.World.CreateBody(body);
    ColliderSettings collider;
    collider.Shape = Box(1, 1, 1);
    collider.Body = crate;
    t.World.CreateCollider(collider);
    // Long enough for the crate to fall from a centre height of 2 m and settle at 0.5 m, half its
    // size.
    t.Run(150);
    rest[flagged] = t.World.GetBodyPosition(crate).y;
    enters[flagged] = t.Count(ContactKind::CollisionEnter);
    EXPECT_EQ(t.World.IsAgentDriven(crate), flagged == 1);
  }
  EXPECT_EQ(enters[0], 1);
  EXPECT_EQ(enters[1], 1);
  EXPECT_FLOAT_EQ(rest[0], rest[1]);
  EXPECT_NEAR(rest[1], 0.5f, 0.02f);
}

}  // namespace
}  // namespace engine
