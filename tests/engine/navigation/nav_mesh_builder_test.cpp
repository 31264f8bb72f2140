/*
 * Bakes navigation meshes from small hand-made geometry and checks that the bytes are repeatable,
 * that the source hash follows content and settings, that bad input is named, and that slopes and
 * boxes give the right floor. Tests hand a NavGeometry to NavMeshBuilder::Build with default or
 * altered settings, then inspect Ok, Error and Mesh. Three outcomes are told apart: a filled mesh,
 * a successful but empty one, and a failure, which also carries an empty mesh. Tables that alter
 * the input start each case from fresh geometry and settings, so changes do not add up.
 */
#include "engine/navigation/nav_mesh_builder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "tests/engine/navigation/nav_test_scenes.h"

namespace engine {
namespace {

TEST(NavMeshBuilder, BakingTheSameInputTwiceGivesIdenticalBytes) {
  const NavGeometry geometry = nav_test::ThreeRooms();
  const NavMeshBuildResult first = NavMeshBuilder::Build(geometry);
  // The geometry is made anew for the second bake, so equal bytes show that the result depends on
  // content and not on one particular object.
  const NavMeshBuildResult second = NavMeshBuilder::Build(nav_test::ThreeRooms());
  ASSERT_TRUE(first.Ok()) << first.Error;
  ASSERT_TRUE(second.Ok()) << second.Error;
  // Keeps the comparison below from passing on two empty meshes.
  EXPECT_GT(first.Mesh.PolygonCount(), 0);
  EXPECT_EQ(first.Mesh.Serialize(), second.Mesh.Serialize());
}

TEST(NavMeshBuilder, SourceHashChangesWithEveryInputThatAffectsTheBake) {
  const NavGeometry base = nav_test::ThreeRooms();
  const NavMeshSettings settings;
  const std::uint64_t baseHash = NavMeshBuilder::SourceHash(base, settings);
  // Separately made but equal inputs must hash alike, or a cached mesh could not be recognised in
  // a later run.
  EXPECT_EQ(baseHash, NavMeshBuilder::SourceHash(nav_test::ThreeRooms(), NavMeshSettings{}));

  struct Change {
    const char* name;
    std::function<void(NavGeometry&, NavMeshSettings&)> apply;
  };
  const Change changes[] = {
      {"agent radius", [](NavGeometry&, NavMeshSettings& s) { s.AgentRadius = 0.45f; }},
      {"cell size", [](NavGeometry&, NavMeshSettings& s) { s.CellSize = 0.15f; }},
      {"slope", [](NavGeometry&, NavMeshSettings& s) { s.AgentMaxSlope = 40.0f; }},
      {"extra obstacle",
       [](NavGeometry& g, NavMeshSettings&) {
         g.AddBox("crate", {5, 0.5f, 4}, kQuaternionIdentity, {1, 1, 1}, false);
       }},
      {"same box but walkable",
       [](NavGeometry& g, NavMeshSettings&) {
         g.AddBox("crate", {5, 0.5f, 4}, kQuaternionIdentity, {1, 1, 1}, true);
       }},
  };
  for (const Change& change : changes) {
    NavGeometry geometry = nav_test::ThreeRooms();
    NavMeshSettings changed;
    // One case is applied to otherwise unchanged input, so a failure points to the change the hash
    // missed.
    change.apply(geometry, changed);
    EXPECT_NE(NavMeshBuilder::SourceHash(geometry, changed), baseHash) << change.name;
  }

  // Names only label errors; renaming an object must not invalidate a cache.
  NavGeometry renamed;
  // Taken by value, so the rename and the move touch a copy and base keeps its meshes. Their order
  // and contents stay the same, leaving the name as the one difference.
  for (NavGeometryMesh mesh : base.Meshes()) {
    mesh.Name = "renamed";
    renamed.AddMesh(std::move(mesh));
  }
  EXPECT_EQ(NavMeshBuilder::SourceHash(renamed, settings), baseHash);
}

TEST(NavMeshBuilder, RejectsBrokenInputWithAMessageNamingTheFault) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    std::function<void(NavGeometry&, NavMeshSettings&)> apply;
    const char* expected;  // part of the message
  };
  // Index positions count from 0: in {0, 1, 3} entry 2 holds 3, while three vertices allow only 0
  // to 2. The expected text is a fragment, so the rest of a message can change freely.
  const Case cases[] = {
      {"index out of range",
       [](NavGeometry& g, NavMeshSettings&) {
         g.AddMesh("bad", {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 3}, true);
       },
       "'bad': index 2 = 3 is outside 0..2"},
      {"negative index",
       [](NavGeometry& g, NavMeshSettings&) {
         g.AddMesh("bad", {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, -1, 2}, true);
       },
       "index 1 = -1"},
      {"index count",
       [](NavGeometry& g, NavMeshSettings&) {
         g.AddMesh("bad", {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1}, true);
       },
       "not a multiple of 3"},
      {"not finite",
       [nan](NavGeometry& g, NavMeshSettings&) {
         g.AddMesh("bad", {{0, nan, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 2}, true);
       },
       "vertex 0 has a coordinate that is not finite"},
      {"cell size", [](NavGeometry&, NavMeshSettings& s) { s.CellSize = 0.0f; }, "CellSize"},
      {"slope", [](NavGeometry&, NavMeshSettings& s) { s.AgentMaxSlope = 120.0f; }, "AgentMaxSlope"},
      {"climb above height", [](NavGeometry&, NavMeshSettings& s) { s.AgentMaxClimb = 3.0f; }, "AgentMaxClimb"},
      {"radius not finite", [nan](NavGeometry&, NavMeshSettings& s) { s.AgentRadius = nan; }, "AgentRadius"},
      {"level too large for the cell size",
       [](NavGeometry& g, NavMeshSettings&) {
         // The box is only 1 m wide, but standing at x = 1000 it stretches the level's bounds to
         // about 1000 m, and that extent is what has to be divided into cells.
         g.AddBoxMinMax("far", {1000, -0.2f, 0}, {1001, 0, 1}, true);
       },
       "raise CellSize"},
  };
  for (const Case& c : cases) {
    NavGeometry geometry = nav_test::ThreeRooms();
    NavMeshSettings settings;
    c.apply(geometry, settings);
    const NavMeshBuildResult result = NavMeshBuilder::Build(geometry, settings);
    EXPECT_FALSE(result.Ok()) << c.name;
    EXPECT_NE(result.Error.find(c.expected), std::string::npos) << c.name << ": " << result.Error;
    EXPECT_TRUE(result.Mesh.IsEmpty()) << c.name;
  }
}

TEST(NavMeshBuilder, GeometryWithNothingWalkableGivesAnEmptyMeshThatAnswersNone) {
  struct Case {
    const char* name;
    NavGeometry geometry;
  };
  NavGeometry obstaclesOnly;
  obstaclesOnly.AddBoxMinMax("wall", {0, 0, 0}, {5, 3, 0.2f}, false);
  NavGeometry ceilingTooLow;
  ceilingTooLow.AddBoxMinMax("floor", {0, -0.2f, 0}, {5, 0, 5}, true);
  // The underside at 1.5 leaves less headroom than the default agent needs. The ceiling overhangs
  // the floor by 1 m on every side, so no open strip remains, and it is not walkable, so its top
  // does not count as floor.
  ceilingTooLow.AddBoxMinMax("ceiling", {-1, 1.5f, -1}, {6, 1.7f, 6}, false);
  Case cases[] = {{"no geometry", NavGeometry{}}, {"obstacles only", obstaclesOnly}, {"low ceiling", ceilingTooLow}};
  for (Case& c : cases) {
    const NavMeshBuildResult result = NavMeshBuilder::Build(c.geometry);
    // Having nothing to walk on is no error: Ok holds, and queries on the empty mesh answer with
    // no point and an Invalid path.
    EXPECT_TRUE(result.Ok()) << c.name << ": " << result.Error;
    EXPECT_TRUE(result.Mesh.IsEmpty()) << c.name;
    EXPECT_FALSE(result.Mesh.FindNearestPoint({2, 0, 2}).has_value()) << c.name;
    EXPECT_EQ(result.Mesh.CalculatePath({1, 0, 1}, {3, 0, 3}).Status, NavPathStatus::Invalid) << c.name;
  }
}

TEST(NavMeshBuilder, RampsUpToTheSlopeLimitAreWalkable) {
  struct Case {
    float degrees;
    NavPathStatus expected;
  };
  // These expectations need the default slope limit to lie between 30 and 55 degrees. The steep
  // case is Partial and not Invalid because both ends still lie on walkable floor.
  const Case cases[] = {
      {10.0f, NavPathStatus::Complete}, {30.0f, NavPathStatus::Complete}, {55.0f, NavPathStatus::Partial}};
  for (const Case& c : cases) {
    const NavMeshBuildResult result = NavMeshBuilder::Build(nav_test::RampToPlatform(c.degrees));
    ASSERT_TRUE(result.Ok()) << result.Error;
    // The ramp runs 4 m horizontally, so it rises about 0.71 m at 10 degrees, 2.31 at 30 and 5.71
    // at 55. This has to agree with RampToPlatform, or the target would miss the platform.
    const float rise = 4.0f * std::tan(c.degrees * math::DEG_TO_RAD);
    const Vector3 onPlatform{17.0f, rise, 2.0f};
    const NavPath path = result.Mesh.CalculatePath({3.0f, 0.0f, 2.0f}, onPlatform);
    EXPECT_EQ(path.Status, c.expected) << c.degrees << " degrees";
    // Fatal, because calling back() on an empty vector is undefined.
    ASSERT_FALSE(path.Corners.empty());
    if (c.expected == NavPathStatus::Complete) {
      EXPECT_LT(glm::distance(path.Corners.back(), onPlatform), 0.1f) << c.degrees << " degrees";
    } else {
      // Stuck at the foot of the ramp, on the lower floor.
      EXPECT_LT(path.Corners.back().x, 10.1f) << c.degrees << " degrees";
      EXPECT_NEAR(path.Corners.back().y, 0.0f, 0.1f) << c.degrees << " degrees";
    }
  }
}

TEST(NavMeshBuilder, BoxesFaceOutwardEvenWhenMirrored) {
  // A walkable box is floor on its top face whatever its rotation or the sign of its size. The
  // slab is 1 m thick: Recast merges a thin slab's faces into one span, hiding the winding.
  const Quaternion turned = glm::angleAxis(0.7f, Vector3{0, 1, 0});
  // One negative side mirrors the box and reverses the winding of its triangles. Two negatives, as
  // in {6, -1, -6}, cancel out in the winding but swap top and bottom, so the opposite face has to
  // serve as floor.
  for (const Vector3& size : {Vector3{6, 1, 6}, Vector3{-6, 1, 6}, Vector3{6, -1, -6}}) {
    NavGeometry geometry;
    // Centre -0.5 and height 1 put the top face at y = 0.
    geometry.AddBox("floor", {0, -0.5f, 0}, turned, size, true);
    const NavMeshBuildResult result = NavMeshBuilder::Build(geometry);
    ASSERT_TRUE(result.Ok()) << result.Error;
    // The search reaches 0.5 each way, so the underside at y = -1 is out of range and only the top
    // face can answer.
    const std::optional<Vector3> nearest = result.Mesh.FindNearestPoint({0, 0, 0}, {0.5f, 0.5f, 0.5f});
    ASSERT_TRUE(nearest.has_value()) << size.x << " " << size.y << " " << size.z;
    EXPECT_NEAR(nearest->y, 0.0f, 1e-3f);
  }
}

}  // namespace
}  // namespace engine
