/*
 * Checks the queries and the byte format of a baked mesh. The fixture bakes one three-room house
 * for the whole suite, in which a door joins rooms A and B while C is closed off. Tests ask for
 * nearest points and paths and compare them with positions worked out from walls, door and agent
 * radius. Paths come out as Complete, Partial when both ends are on the mesh but not connected, or
 * Invalid when an end is off it. The remaining tests write the mesh to bytes, load it back, and
 * damage the bytes in chosen places.
 */
#include "engine/navigation/nav_mesh.h"

#include <gtest/gtest.h>

#include "engine/navigation/nav_mesh_builder.h"
#include "tests/engine/navigation/nav_test_scenes.h"

namespace engine {
namespace {

using nav_test::ROOM_A_CENTER;
using nav_test::ROOM_B_CENTER;
using nav_test::ROOM_C_CENTER;

class NavMeshTest : public ::testing::Test {
 protected:
  // Baking once spares each test the cost. Tests reach the mesh only through a const reference, so
  // they can share it in any order.
  static void SetUpTestSuite() {
    NavMeshBuildResult result = NavMeshBuilder::Build(nav_test::ThreeRooms());
    ASSERT_TRUE(result.Ok()) << result.Error;
    _mesh = new NavMesh(std::move(result.Mesh));
  }
  static void TearDownTestSuite() {
    delete _mesh;
    _mesh = nullptr;
  }
  static const NavMesh& Mesh() { return *_mesh; }

 private:
  static NavMesh* _mesh;
};

NavMesh* NavMeshTest::_mesh = nullptr;

TEST_F(NavMeshTest, NearestPointSnapsOntoTheFloorWithinTheSearchBox) {
  struct Case {
    const char* name;
    Vector3 query;
    bool found;
    Vector3 expected;  // when found
  };
  // The point in the wall at z = 0 snaps to z = 0.5, where walkable floor begins. The default
  // search reaches down from 1.5 above the floor but not from 6.
  const Case cases[] = {
      {"on the floor", ROOM_A_CENTER, true, ROOM_A_CENTER},
      {"above the floor", {5, 1.5f, 4}, true, ROOM_A_CENTER},
      {"inside a wall, snapped beside it", {5, 0, 0}, true, {5, 0, 0.5f}},
      {"too high above", {5, 6, 4}, false, {}},
      {"far outside the house", {100, 0, 100}, false, {}},
  };
  for (const Case& c : cases) {
    const std::optional<Vector3> nearest = Mesh().FindNearestPoint(c.query);
    ASSERT_EQ(nearest.has_value(), c.found) << c.name;
    if (c.found) {
      // Sideways the edges of the mesh are rounded to cells, so x and z get a wider tolerance than
      // the height.
      EXPECT_NEAR(nearest->x, c.expected.x, 0.15f) << c.name;
      // The floor top lies a whole number of cells above the lowest vertex, so exactly on the mesh.
      EXPECT_NEAR(nearest->y, c.expected.y, 1e-3f) << c.name;
      EXPECT_NEAR(nearest->z, c.expected.z, 0.15f) << c.name;
    }
  }
}

TEST_F(NavMeshTest, PathBetweenRoomsJoinedByADoorIsCompleteAndGoesThroughTheDoor) {
  const Vector3 start{2, 0, 1};
  const Vector3 end{18, 0, 1};
  const NavPath path = Mesh().CalculatePath(start, end);
  ASSERT_EQ(path.Status, NavPathStatus::Complete);
  // The straight line at z = 1 runs into the dividing wall, as the door spans z 3.4 to 4.6, so the
  // path needs at least one bend between its ends.
  ASSERT_GE(path.Corners.size(), 3u);
  EXPECT_LT(glm::distance(path.Corners.front(), start), 0.01f);
  EXPECT_LT(glm::distance(path.Corners.back(), end), 0.01f);
  // Every leg that crosses the dividing wall does so inside the doorway.
  for (size_t i = 1; i < path.Corners.size(); ++i) {
    const Vector3 a = path.Corners[i - 1];
    const Vector3 b = path.Corners[i];
    // The product is negative only when the ends lie on opposite sides of x = 10: 9.5 and 10.5
    // give -0.25. Skipping the rest also rules out a division by zero below, since a.x and b.x
    // then differ.
    if ((a.x - 10.0f) * (b.x - 10.0f) >= 0.0f) continue;
    const float t = (10.0f - a.x) / (b.x - a.x);
    const float z = a.z + (b.z - a.z) * t;
    // The agent radius keeps the path 0.4 from the door posts; asking for 0.3 leaves 0.1 for
    // rounding to cells.
    EXPECT_GT(z, 3.4f + 0.3f);
    EXPECT_LT(z, 4.6f - 0.3f);
  }
  EXPECT_GT(path.Length(), glm::distance(start, end));
  // The shortest route hugs the doorway's near edge, shrunk by the agent radius: z = 3.8, from
  // x = 9.5 to 10.5.
  const Vector3 doorIn{9.5f, 0, 3.8f};
  const Vector3 doorOut{10.5f, 0, 3.8f};
  // Each slanted leg spans 7.5 by 2.8, about 8.01, so with the 1 m through the doorway the route
  // is about 17.01, against 16 in a straight line.
  const float viaDoor = glm::distance(start, doorIn) + 1.0f + glm::distance(doorOut, end);
  EXPECT_NEAR(path.Length(), viaDoor, 0.25f);
}

TEST_F(NavMeshTest, PathToAClosedRoomIsPartialAndEndsAtTheNearestReachablePoint) {
  const NavPath path = Mesh().CalculatePath(ROOM_A_CENTER, ROOM_C_CENTER);
  // Partial and not Invalid: the target does lie on walkable floor, but no door leads to it.
  ASSERT_EQ(path.Status, NavPathStatus::Partial);
  ASSERT_FALSE(path.Corners.empty());
  // Room B's walkable edge next to the closed room is at x = 19.5; the point there nearest the
  // target is straight across the wall from it.
  const Vector3 end = path.Corners.back();
  EXPECT_NEAR(end.x, 19.5f, 0.15f);
  EXPECT_NEAR(end.z, ROOM_C_CENTER.z, 0.15f);
  EXPECT_NEAR(end.y, 0.0f, 0.1f);
}

TEST_F(NavMeshTest, PartialPathEndsAtTheClosestReachablePointWhereverTheTargetIs) {
  // Detour's own partial result stops where a search node was nearest the target, which need
  // not be the closest point; targets in the corners of the closed room tell the two apart.
  const Vector3 targets[] = {{21, 0, 7.3f}, {25, 0, 1}, {20.6f, 0, 0.6f}, {23, 0, 6}};
  for (const Vector3& target : targets) {
    const NavPath path = Mesh().CalculatePath({2, 0, 1}, target);
    ASSERT_EQ(path.Status, NavPathStatus::Partial) << target.x << " " << target.z;
    const Vector3 end = path.Corners.back();
    EXPECT_NEAR(end.x, 19.5f, 0.15f) << target.x << " " << target.z;
    // The reachable edge runs along z at x = 19.5, so its closest point has the target's own z,
    // limited to the edge's ends at 0.5 and 7.5. The targets here, from 0.6 to 7.3, are inside
    // that range and pass through the clamp unchanged.
    EXPECT_NEAR(end.z, math::Clamp(target.z, 0.5f, 7.5f), 0.15f) << target.x << " " << target.z;
  }
}

TEST_F(NavMeshTest, EndpointsOffTheMeshGiveAnInvalidPathWithNoCorners) {
  struct Case {
    const char* name;
    Vector3 start;
    Vector3 end;
  };
  // One end off the mesh is enough to make the path Invalid, whichever end it is. The point 20
  // above room B shows that height counts as well as sideways distance.
  const Case cases[] = {
      {"end far away", ROOM_A_CENTER, {100, 0, 100}},
      {"start far away", {-50, 0, 4}, ROOM_B_CENTER},
      {"end high above", ROOM_A_CENTER, {15, 20, 4}},
      {"both away", {-50, 0, 0}, {100, 0, 100}},
  };
  for (const Case& c : cases) {
    const NavPath path = Mesh().CalculatePath(c.start, c.end);
    EXPECT_EQ(path.Status, NavPathStatus::Invalid) << c.name;
    EXPECT_TRUE(path.Corners.empty()) << c.name;
    EXPECT_EQ(path.Length(), 0.0f) << c.name;
  }
}

TEST_F(NavMeshTest, WiderSearchExtentsReachPointsTheDefaultsMiss) {
  const Vector3 farAbove{5, 6, 4};
  EXPECT_EQ(Mesh().CalculatePath(ROOM_A_CENTER, farAbove).Status, NavPathStatus::Invalid);
  // Extents are reaches to each side of the point: 8 vertically covers the 6 down to the floor,
  // which the default does not.
  const NavPath path = Mesh().CalculatePath(ROOM_A_CENTER, farAbove, {2, 8, 2});
  EXPECT_EQ(path.Status, NavPathStatus::Complete);
}

TEST_F(NavMeshTest, PathWithinOnePolygonIsAStraightLine) {
  const NavPath path = Mesh().CalculatePath({2, 0, 2}, {3, 0, 3});
  ASSERT_EQ(path.Status, NavPathStatus::Complete);
  ASSERT_EQ(path.Corners.size(), 2u);
  EXPECT_NEAR(path.Length(), std::sqrt(2.0f), 0.02f);
  // Start and end in the same place is still a Complete path, with length 0.
  const NavPath still = Mesh().CalculatePath({2, 0, 2}, {2, 0, 2});
  EXPECT_EQ(still.Status, NavPathStatus::Complete);
  EXPECT_NEAR(still.Length(), 0.0f, 1e-4f);
}

TEST_F(NavMeshTest, SerializedMeshLoadsBackAndAnswersTheSame) {
  const std::vector<std::uint8_t> bytes = Mesh().Serialize();
  NavMeshLoadResult loaded = NavMesh::Deserialize(bytes);
  ASSERT_TRUE(loaded.Ok()) << loaded.Error;
  EXPECT_EQ(loaded.Mesh.SourceHash(), Mesh().SourceHash());
  EXPECT_EQ(loaded.Mesh.PolygonCount(), Mesh().PolygonCount());
  // Writing the loaded mesh again must give the same bytes, so nothing is lost or reordered on the
  // way.
  EXPECT_EQ(loaded.Mesh.Serialize(), bytes);
  const NavPath original = Mesh().CalculatePath({2, 0, 1}, {18, 0, 1});
  const NavPath copy = loaded.Mesh.CalculatePath({2, 0, 1}, {18, 0, 1});
  EXPECT_EQ(copy.Status, original.Status);
  EXPECT_EQ(copy.Corners, original.Corners);
}

TEST_F(NavMeshTest, DamagedBytesAreRefusedWithoutACrash) {
  const std::vector<std::uint8_t> good = Mesh().Serialize();
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* expected;
  };
  // Works on a copy, so good stays intact for the other cases. XOR with a nonzero value changes
  // the byte whatever it held.
  auto flipped = [&](size_t at) {
    std::vector<std::uint8_t> bytes = good;
    bytes[at] ^= 0x5a;
    return bytes;
  };
  std::vector<std::uint8_t> longer = good;
  longer.push_back(0);
  // The header takes 28 bytes, so 28 + 30 lies in the data after it. A wrong magic or version must
  // be named as such and not as a checksum error, so those are tested first. The source hash case
  // shows that the checksum covers that header field too.
  const Case cases[] = {
      {"empty", {}, "truncated"},
      {"header only", std::vector<std::uint8_t>(good.begin(), good.begin() + 28), "does not match"},
      {"cut short", std::vector<std::uint8_t>(good.begin(), good.end() - 7), "does not match"},
      {"one byte too many", longer, "does not match"},
      {"wrong magic", flipped(0), "magic"},
      {"other version", flipped(4), "version"},
      {"damaged source hash", flipped(9), "checksum"},
      {"damaged tile header", flipped(28 + 30), "checksum"},
      {"damaged polygon data", flipped(good.size() / 2), "checksum"},
      {"damaged last byte", flipped(good.size() - 1), "checksum"},
  };
  for (const Case& c : cases) {
    const NavMeshLoadResult loaded = NavMesh::Deserialize(c.bytes);
    EXPECT_FALSE(loaded.Ok()) << c.name;
    EXPECT_NE(loaded.Error.find(c.expected), std::string::npos) << c.name << ": " << loaded.Error;
    // A refused load leaves an empty mesh, never a half-filled one.
    EXPECT_TRUE(loaded.Mesh.IsEmpty()) << c.name;
  }
}

TEST(NavMeshEmpty, EmptyMeshRoundTripsAndAnswersNone) {
  const NavMesh empty;
  // An empty mesh still serializes to a valid header, unlike the zero-length input above, which is
  // refused as truncated.
  NavMeshLoadResult loaded = NavMesh::Deserialize(empty.Serialize());
  ASSERT_TRUE(loaded.Ok()) << loaded.Error;
  EXPECT_TRUE(loaded.Mesh.IsEmpty());
  EXPECT_EQ(loaded.Mesh.PolygonCount(), 0);
  EXPECT_FALSE(loaded.Mesh.FindNearestPoint({0, 0, 0}).has_value());
  EXPECT_EQ(loaded.Mesh.CalculatePath({0, 0, 0}, {1, 0, 1}).Status, NavPathStatus::Invalid);
}

}  // namespace
}  // namespace engine
