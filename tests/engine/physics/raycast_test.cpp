/*
 * Checks which collider a ray reports, and at what distance, point and normal, in small worlds
 * built by the tests themselves. Colliders stand along the z axis, so an expected distance is
 * plain arithmetic: the centre minus half the thickness or the radius. The rays are cast without a
 * Step() first, so queries have to see colliders, bodies and movers as soon as they are created.
 * Several tests put a collider that must be passed in front of one that must be hit, which proves
 * the skipping and not just a miss.
 */
#include <gtest/gtest.h>

#include "tests/engine/physics/physics_test_world.h"

namespace engine {
namespace {

using test::Box;
using test::PhysicsTestWorld;
using test::Sphere;

// Thin walls across the +z axis, one metre apart, each on its own object id.
struct Corridor {
  PhysicsTestWorld T;
  ColliderId AddWall(float z, int layer = 0, bool trigger = false) {
    // The wall is 0.2 thick, so its near face lies 0.1 before z: a wall at 5 is hit at 4.9 from
    // the origin. The object id is ten times z, so the wall at 6 gets id 60.
    return T.AddStaticBox(Vector3(0.0f, 0.0f, z), Vector3(4.0f, 4.0f, 0.2f), layer, trigger,
                          static_cast<uint64_t>(z * 10.0f));
  }
};

TEST(Raycast, StopsAtTheFirstColliderInTheMaskPassingTriggersAndHeldItems) {
  Corridor c;
  c.AddWall(2.0f, 0, true);               // trigger
  c.AddWall(3.0f, Layers::HELD_ITEM);     // a carried item
  c.AddWall(4.0f, Layers::IGNORE_RAYCAST);
  c.AddWall(5.0f, 8);
  const ColliderId wall = c.AddWall(6.0f);
  const Vector3 origin(0.0f, 0.0f, 0.0f);
  // Each distance is the near face of the first wall that passes both the mask and the trigger
  // flag. The default mask leaves out the walls at 3 and 4, so layer 8 at 5 is hit at 4.9; with
  // bit 8 removed the ray goes on to 5.9. Allowing triggers brings in the wall at 2.
  struct Case {
    uint32_t Mask;
    bool Triggers;
    float Distance;
  } cases[] = {{LAYER_MASK_DEFAULT_RAYCAST, false, 4.9f},
               {LAYER_MASK_DEFAULT_RAYCAST & ~LayerBit(8), false, 5.9f},
               {LAYER_MASK_ALL, false, 2.9f},
               {LAYER_MASK_DEFAULT_RAYCAST, true, 1.9f},
               {LayerBit(0), false, 5.9f}};
  for (const Case& k : cases) {
    // The direction has length 2 but the expected distances are in metres, so the ray has to
    // normalise it; otherwise they would come out halved.
    const auto hit = c.T.World.Raycast(origin, Vector3(0.0f, 0.0f, 2.0f), PhysicsWorld::INFINITE_DISTANCE, k.Mask,
                                       k.Triggers);
    ASSERT_TRUE(hit.has_value()) << k.Mask;
    EXPECT_NEAR(hit->Distance, k.Distance, 1e-4f) << k.Mask << " " << k.Triggers;
    EXPECT_TRUE(math::Equal(hit->Point, Vector3(0.0f, 0.0f, k.Distance))) << k.Mask;
    EXPECT_TRUE(math::Equal(hit->Normal, Vector3(0.0f, 0.0f, -1.0f))) << k.Mask;
  }
  const auto last = c.T.World.Raycast(origin, kVectorForward, 100.0f, LayerBit(0));
  ASSERT_TRUE(last.has_value());
  EXPECT_EQ(last->Collider.Collider, wall);
  EXPECT_EQ(last->Collider.ObjectId(), 60u);
  // An empty mask matches no layer, so the ray passes even the plain walls.
  EXPECT_FALSE(c.T.World.Raycast(origin, kVectorForward, 100.0f, 0u).has_value());
}

TEST(Raycast, MaximumDistanceAndDirectionLimitTheRay) {
  Corridor c;
  c.AddWall(5.0f);
  const Vector3 origin(0.0f);
  // The near face is at 4.9, so a range of 4.8 falls short and 4.95 reaches it.
  EXPECT_FALSE(c.T.World.Raycast(origin, kVectorForward, 4.8f).has_value());
  EXPECT_TRUE(c.T.World.Raycast(origin, kVectorForward, 4.95f).has_value());
  EXPECT_FALSE(c.T.World.Raycast(origin, -kVectorForward).has_value());
  // A direction of zero or nearly zero length gives no ray at all, and the result is a miss. A
  // range of zero or less is treated the same way below.
  EXPECT_FALSE(c.T.World.Raycast(origin, Vector3(0.0f)).has_value());
  EXPECT_FALSE(c.T.World.Raycast(origin, Vector3(0.0f, 0.0f, 1e-7f)).has_value());
  EXPECT_FALSE(c.T.World.Raycast(origin, kVectorForward, 0.0f).has_value());
  EXPECT_FALSE(c.T.World.Raycast(origin, kVectorForward, -1.0f).has_value());
  // Far away from everything, an endless ray still reaches the wall.
  const auto far = c.T.World.Raycast(Vector3(0.0f, 0.0f, -5000.0f), kVectorForward);
  ASSERT_TRUE(far.has_value());
  // 5000 + 4.9. The tolerance is wider here because floats of this size lie about 0.0005 apart.
  EXPECT_NEAR(far->Distance, 5004.9f, 0.01f);
}

TEST(Raycast, ARayStartingInsideAColliderSkipsItAndFindsTheNextOne) {
  struct Case {
    const char* Name;
    ColliderShape Shape;
  } cases[] = {{"box", Box(2, 2, 2)}, {"sphere", Sphere(1.0f)}, {"capsule", test::Capsule(0.8f, 3.0f)}};
  for (const Case& k : cases) {
    Corridor c;
    const ColliderId wall = c.AddWall(5.0f);
    ColliderSettings inside;
    inside.Shape = k.Shape;
    // Off centre, but still around the origin: the box and the sphere reach from z = -0.7 to 1.3,
    // the capsule from -0.5 to 1.1. The far side, which the ray crosses on its way out, must not
    // be reported either.
    inside.Position = Vector3(0.0f, 0.0f, 0.3f);
    const ColliderId around = c.T.World.CreateCollider(inside);
    const auto hit = c.T.World.Raycast(Vector3(0.0f), kVectorForward);
    ASSERT_TRUE(hit.has_value()) << k.Name;
    EXPECT_EQ(hit->Collider.Collider, wall) << k.Name;
    // From outside, the same collider is the first hit.
    const auto outside = c.T.World.Raycast(Vector3(0.0f, 0.0f, -3.0f), kVectorForward);
    ASSERT_TRUE(outside.has_value()) << k.Name;
    EXPECT_EQ(outside->Collider.Collider, around) << k.Name;
  }
}

TEST(Raycast, ARayStartingInsideABodysColliderSkipsThatChildOnly) {
  PhysicsTestWorld t;
  BodySettings settings;
  settings.UseGravity = false;
  settings.ObjectId = 40;
  const BodyId body = t.World.CreateBody(settings);
  ColliderSettings child;
  child.Body = body;
  child.Shape = Box(1, 1, 1);
  child.ObjectId = 41;
  t.World.CreateCollider(child);
  // The settings are reused for a second child of the same body, whose near face is at 3 - 0.5 =
  // 2.5. Skipping the whole body instead of the one child would lose this hit.
  child.Position = Vector3(0.0f, 0.0f, 3.0f);
  child.ObjectId = 42;
  const ColliderId front = t.World.CreateCollider(child);
  const auto hit = t.World.Raycast(Vector3(0.0f), kVectorForward);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->Collider.Collider, front);
  EXPECT_NEAR(hit->Distance, 2.5f, 1e-4f);
  // The hit object of a body's collider is the body's object.
  EXPECT_EQ(hit->Collider.ObjectId(), 40u);
  EXPECT_EQ(hit->Collider.ColliderObjectId, 42u);
  EXPECT_EQ(hit->Collider.Body, body);
}

TEST(Raycast, LayersOfABodysCollidersAreTestedOneByOne) {
  PhysicsTestWorld t;
  const BodyId body = t.World.CreateBody(BodySettings{.UseGravity = false});
  ColliderSettings child;
  child.Body = body;
  child.Shape = Box(1, 1, 1);
  child.Position = Vector3(0.0f, 0.0f, 2.0f);
  // The default mask excludes this layer, so the nearer child is passed while its sibling on layer
  // 0 is still hit. The filter therefore has to look at the collider and not at the body.
  child.Layer = Layers::HELD_ITEM;
  t.World.CreateCollider(child);
  child.Position = Vector3(0.0f, 0.0f, 4.0f);
  child.Layer = 0;
  const ColliderId solid = t.World.CreateCollider(child);
  const auto hit = t.World.Raycast(Vector3(0.0f), kVectorForward);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->Collider.Collider, solid);
}

TEST(Raycast, MeshesAreHitOnTheirFrontFacesOnly) {
  PhysicsTestWorld t;
  auto mesh = std::make_shared<TriangleMesh>();
  // A square in the plane z = 0 whose front faces -z (towards a viewer at negative z).
  mesh->Vertices = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}};
  // The winding sets the front: for the first triangle the edges (0,2,0) and (2,2,0) have the
  // cross product (0,0,-4), which points to -z. Reversing the order of the indices would turn the
  // square around.
  mesh->Indices = {0, 1, 2, 0, 2, 3};
  ColliderSettings settings;
  settings.Shape = MeshShape{mesh};
  settings.Position = Vector3(0.0f, 0.0f, 5.0f);
  ASSERT_FALSE(t.World.CreateCollider(settings).IsNull());
  const auto front = t.World.Raycast(Vector3(0.0f), kVectorForward);
  ASSERT_TRUE(front.has_value());
  EXPECT_NEAR(front->Distance, 5.0f, 1e-4f);
  EXPECT_TRUE(math::Equal(front->Normal, Vector3(0.0f, 0.0f, -1.0f)));
  // From behind, the ray meets only back faces and goes through.
  EXPECT_FALSE(t.World.Raycast(Vector3(0.0f, 0.0f, 10.0f), -kVectorForward).has_value());
}

TEST(Raycast, SeesTheMoversCapsuleButNotFromInsideIt) {
  PhysicsTestWorld t;
  MoverSettings settings;
  settings.Position = Vector3(0.0f, 0.0f, 5.0f);
  settings.Centre = Vector3(0.0f, 1.0f, 0.0f);
  settings.ObjectId = 90;
  const MoverId mover = t.World.CreateMover(settings);
  const auto hit = t.World.Raycast(Vector3(0.0f, 1.0f, 0.0f), kVectorForward);
  ASSERT_TRUE(hit.has_value());
  // The capsule's axis is at z = 5 and its default radius takes off 0.5.
  EXPECT_NEAR(hit->Distance, 4.5f, 1e-3f);
  EXPECT_EQ(hit->Collider.Mover, mover);
  EXPECT_EQ(hit->Collider.ObjectId(), 90u);
  // The camera inside the capsule looks out past it.
  EXPECT_FALSE(t.World.Raycast(Vector3(0.0f, 1.6f, 5.0f), kVectorForward).has_value());
  // A disabled mover drops out of queries at once, without a step.
  t.World.SetMoverEnabled(mover, false);
  EXPECT_FALSE(t.World.Raycast(Vector3(0.0f, 1.0f, 0.0f), kVectorForward).has_value());
}

}  // namespace
}  // namespace engine
