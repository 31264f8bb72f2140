/*
 * Checks the sphere queries of the physics world: OverlapSphere, which lists the colliders it
 * meets, and CheckSphere, which only says whether there is one. The tests place colliders and
 * query them without running a step, so creating, moving and disabling a collider must show up in
 * queries at once. Expected hits follow from box faces and sphere radii chosen to fall just inside
 * or just outside reach.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "tests/engine/physics/physics_test_world.h"

namespace engine {
namespace {

using test::Box;
using test::PhysicsTestWorld;
using test::Sphere;

// Compares collider ids only, so the order of the results does not matter. An empty result gives
// false.
bool Contains(const std::vector<ColliderInfo>& found, ColliderId id) {
  return std::any_of(found.begin(), found.end(), [&](const ColliderInfo& info) { return info.Collider == id; });
}

TEST(OverlapSphere, FindsCollidersTouchingOrInsideOnceEachWithTheQueryFilters) {
  PhysicsTestWorld t;
  const ColliderId big = t.AddStaticBox(Vector3(0.0f), Vector3(10.0f, 10.0f, 10.0f));  // sphere inside it
  // Its near face is at z = 7.5 - 0.5 = 7, exactly the query radius before the small margin is
  // added.
  const ColliderId touching = t.AddStaticBox(Vector3(0.0f, 0.0f, 7.5f), Vector3(1.0f), Layers::IGNORE_RAYCAST);
  const ColliderId trigger = t.AddStaticBox(Vector3(0.0f, 1.0f, 0.0f), Vector3(1.0f), 0, true);
  const ColliderId farAway = t.AddStaticBox(Vector3(0.0f, 0.0f, 9.0f), Vector3(1.0f));
  const BodyId body = t.AddBody(Vector3(1.0f, 0.0f, 0.0f), Sphere(0.2f), 1.0f, false, 55);
  const ColliderId bodyCollider = t.LastCollider;

  const Vector3 centre(0.0f, 0.0f, 5.0f);
  // The margin of 0.001 avoids depending on rounding at the exact touching distance. The far box
  // begins at z = 8.5 and stays out of reach.
  const auto found = t.World.OverlapSphere(Vector3(0.0f), 7.0f + 1e-3f);
  EXPECT_EQ(found.size(), 3u);
  EXPECT_TRUE(Contains(found, big));
  EXPECT_TRUE(Contains(found, touching));  // the default mask includes IgnoreRaycast
  EXPECT_TRUE(Contains(found, bodyCollider));
  EXPECT_FALSE(Contains(found, trigger));
  EXPECT_FALSE(Contains(found, farAway));
  const auto it =
      std::find_if(found.begin(), found.end(), [&](const ColliderInfo& i) { return i.Collider == bodyCollider; });
  EXPECT_EQ(it->Body, body);
  EXPECT_EQ(it->ObjectId(), 55u);

  // The last argument lets triggers in; the query above left it out and did not find this one.
  EXPECT_TRUE(Contains(t.World.OverlapSphere(Vector3(0.0f), 7.1f, LAYER_MASK_ALL, true), trigger));
  const auto masked = t.World.OverlapSphere(Vector3(0.0f), 7.1f, LAYER_MASK_DEFAULT_RAYCAST);
  EXPECT_FALSE(Contains(masked, touching));
  EXPECT_TRUE(t.World.CheckSphere(centre, 0.5f));
  EXPECT_FALSE(t.World.CheckSphere(Vector3(0.0f, 20.0f, 0.0f), 1.0f));
  // The centre lies inside the big box, so the false result comes from the negative radius and not
  // from empty space.
  EXPECT_FALSE(t.World.CheckSphere(Vector3(0.0f), -1.0f));
}

TEST(OverlapSphere, ZeroRadiusTestsAPointAndDisabledCollidersAreNotFound) {
  PhysicsTestWorld t;
  const ColliderId box = t.AddStaticBox(Vector3(0.0f), Vector3(2.0f));
  EXPECT_TRUE(t.World.CheckSphere(Vector3(0.5f, 0.5f, 0.5f), 0.0f));
  EXPECT_FALSE(t.World.CheckSphere(Vector3(1.5f, 0.0f, 0.0f), 0.0f));
  // The box ends at x = 1, so the point at 1.5 is 0.5 away: radius 0 misses it and 0.51 just
  // reaches it.
  EXPECT_TRUE(t.World.CheckSphere(Vector3(1.5f, 0.0f, 0.0f), 0.51f));
  t.World.SetColliderEnabled(box, false);
  EXPECT_FALSE(t.World.CheckSphere(Vector3(0.5f, 0.5f, 0.5f), 0.0f));
  t.World.SetColliderEnabled(box, true);
  // After the move the box covers x = 9 to 11. Both places are queried, to show that the old one
  // is empty as well.
  t.World.SetColliderPose(box, Vector3(10.0f, 0.0f, 0.0f), Quaternion(1, 0, 0, 0));
  EXPECT_FALSE(t.World.CheckSphere(Vector3(0.0f), 0.5f));
  EXPECT_TRUE(t.World.CheckSphere(Vector3(10.0f, 0.0f, 0.0f), 0.5f));
}

TEST(OverlapSphere, TellsTheCollidersOfOneBodyApart) {
  PhysicsTestWorld t;
  const BodyId body = t.World.CreateBody(BodySettings{.UseGravity = false});
  ColliderSettings child;
  child.Body = body;
  child.Shape = Box(1, 1, 1);
  child.Position = Vector3(-3.0f, 0.0f, 0.0f);
  const ColliderId left = t.World.CreateCollider(child);
  child.Position = Vector3(3.0f, 0.0f, 0.0f);
  const ColliderId right = t.World.CreateCollider(child);
  // The right box covers x = 2.5 to 3.5 and the left one mirrors it, so this small sphere meets
  // one of them. A result built per body would not tell which.
  const auto found = t.World.OverlapSphere(Vector3(3.0f, 0.0f, 0.0f), 0.2f);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].Collider, right);
  EXPECT_FALSE(Contains(found, left));
}

}  // namespace
}  // namespace engine
