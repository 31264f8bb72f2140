/*
 * Checks that a baked mesh is kept in a file and reused only while it is readable and matches its
 * geometry and settings. Tests call NavMeshCache::LoadOrBuild on a file in a temporary folder,
 * often twice, and compare the outcome, the mesh, the bytes on disk and the log. The outcomes
 * covered are a first bake, reuse, a rebuild of a stale or corrupt file, and a failed bake. The
 * log buffer is shared state that each search empties, so it is drained just before the call whose
 * messages matter.
 */
#include "engine/navigation/nav_mesh_cache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "engine/core/log.h"
#include "engine/navigation/nav_mesh_builder.h"
#include "tests/engine/navigation/nav_test_scenes.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Gives each test its own empty folder and a drained log. Stderr output is off during a test, as
// many of the warnings are expected, and TearDown turns it on again.
class NavMeshCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device random;
    // Two random numbers keep test processes that run at the same time out of each other's
    // folders.
    _folder = fs::temp_directory_path() / ("velka-nav-cache-" + std::to_string(random()) + std::to_string(random()));
    fs::create_directories(_folder);
    SetLogToStderr(false);
    DrainLogBuffer();
  }
  void TearDown() override {
    SetLogToStderr(true);
    // With an error_code, remove_all reports a failed delete there instead of throwing out of
    // TearDown.
    std::error_code ec;
    fs::remove_all(_folder, ec);
  }

  fs::path File() const { return _folder / "scene.navmesh"; }
  // A missing file also reads as an empty vector, so existence has to be checked separately.
  std::vector<std::uint8_t> ReadFile() const {
    std::ifstream in(File(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  void WriteFile(const std::vector<std::uint8_t>& bytes) const {
    std::ofstream out(File(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // Drains the whole buffer whether or not the text is found, so a second call cannot see the same
  // lines. Ask once for each action.
  static bool LogHas(const std::string& text) {
    for (const std::string& line : DrainLogBuffer()) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }

  fs::path _folder;
};

TEST_F(NavMeshCacheTest, FirstLoadBakesAndWritesTheFileAndTheNextReusesIt) {
  const NavGeometry geometry = nav_test::ThreeRooms();
  const NavMeshCacheResult first = NavMeshCache::LoadOrBuild(File(), geometry, {});
  ASSERT_EQ(first.Outcome, NavMeshCacheOutcome::Built) << first.Error;
  ASSERT_TRUE(fs::exists(File()));
  // The file holds exactly the serialized mesh, with nothing added around it.
  EXPECT_EQ(ReadFile(), first.Mesh.Serialize());

  const NavMeshCacheResult second = NavMeshCache::LoadOrBuild(File(), geometry, {});
  EXPECT_EQ(second.Outcome, NavMeshCacheOutcome::Reused);
  EXPECT_EQ(second.Mesh.Serialize(), first.Mesh.Serialize());
  EXPECT_EQ(second.Mesh.CalculatePath(nav_test::ROOM_A_CENTER, nav_test::ROOM_B_CENTER).Status,
            NavPathStatus::Complete);
  // No temporary files are left beside the cache.
  EXPECT_EQ(std::distance(fs::directory_iterator(_folder), fs::directory_iterator()), 1);
}

TEST_F(NavMeshCacheTest, ChangedGeometryOrSettingsRebuildTheCache) {
  struct Case {
    const char* name;
    NavGeometry geometry;
    NavMeshSettings settings;
  };
  NavGeometry movedWall = nav_test::ThreeRooms();
  movedWall.AddBox("crate", {5, 0.5f, 4}, kQuaternionIdentity, {1, 1, 1}, false);
  NavMeshSettings widerAgent;
  widerAgent.AgentRadius = 0.5f;
  const Case cases[] = {{"geometry", movedWall, {}}, {"settings", nav_test::ThreeRooms(), widerAgent}};
  for (const Case& c : cases) {
    // Puts the file back to the plain three rooms, since the case before left its own mesh there.
    // That call can itself log a rebuild, so the buffer is drained before the call under test.
    ASSERT_TRUE(NavMeshCache::LoadOrBuild(File(), nav_test::ThreeRooms(), {}).Ok());
    DrainLogBuffer();
    const NavMeshCacheResult rebuilt = NavMeshCache::LoadOrBuild(File(), c.geometry, c.settings);
    EXPECT_EQ(rebuilt.Outcome, NavMeshCacheOutcome::RebuiltStale) << c.name;
    EXPECT_TRUE(LogHas("rebuilding")) << c.name;
    EXPECT_EQ(rebuilt.Mesh.SourceHash(), NavMeshBuilder::SourceHash(c.geometry, c.settings)) << c.name;
    // The file now holds the new mesh.
    EXPECT_EQ(NavMeshCache::LoadOrBuild(File(), c.geometry, c.settings).Outcome, NavMeshCacheOutcome::Reused)
        << c.name;
  }
}

TEST_F(NavMeshCacheTest, UnreadableFilesAreRebuiltWithAWarning) {
  const NavGeometry geometry = nav_test::ThreeRooms();
  // This first call both writes the cache file and supplies the bytes that every rebuild below has
  // to reproduce.
  const std::vector<std::uint8_t> good = NavMeshCache::LoadOrBuild(File(), geometry, {}).Mesh.Serialize();
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
  };
  std::vector<std::uint8_t> flipped = good;
  // Flipping a single bit keeps the length, so only a check of the content can notice it.
  flipped[flipped.size() / 3] ^= 0x01;
  const Case cases[] = {
      {"empty file", {}},
      {"text", {'h', 'e', 'l', 'l', 'o'}},
      {"cut short", std::vector<std::uint8_t>(good.begin(), good.begin() + static_cast<long>(good.size() / 2))},
      {"one bit flipped", flipped},
  };
  for (const Case& c : cases) {
    WriteFile(c.bytes);
    DrainLogBuffer();
    const NavMeshCacheResult result = NavMeshCache::LoadOrBuild(File(), geometry, {});
    // A file of no bytes counts as corrupt too; Built is the outcome when there was no file.
    EXPECT_EQ(result.Outcome, NavMeshCacheOutcome::RebuiltCorrupt) << c.name;
    EXPECT_TRUE(LogHas("unreadable")) << c.name;
    EXPECT_EQ(ReadFile(), good) << c.name;
  }
}

TEST_F(NavMeshCacheTest, AFileThatCannotBeWrittenStillGivesTheMesh) {
  // The cache folder's place is taken by a plain file.
  { std::ofstream blocker(_folder / "blocked"); }
  // A plain file stands where the path needs a folder, so neither the folder nor the cache file
  // can be created.
  const fs::path file = _folder / "blocked" / "scene.navmesh";
  const NavMeshCacheResult result = NavMeshCache::LoadOrBuild(file, nav_test::ThreeRooms(), {});
  EXPECT_EQ(result.Outcome, NavMeshCacheOutcome::Built);
  EXPECT_GT(result.Mesh.PolygonCount(), 0);
  EXPECT_TRUE(LogHas("not cached"));
}

TEST_F(NavMeshCacheTest, AFailedBakeReportsTheErrorAndWritesNothing) {
  NavGeometry broken = nav_test::ThreeRooms();
  // The three indices form one whole triangle, but 5 is out of range with a single vertex, so the
  // bake fails on that index.
  broken.AddMesh("broken", {{0, 0, 0}}, {0, 0, 5}, true);
  const NavMeshCacheResult result = NavMeshCache::LoadOrBuild(File(), broken, {});
  EXPECT_EQ(result.Outcome, NavMeshCacheOutcome::Failed);
  EXPECT_FALSE(result.Ok());
  EXPECT_NE(result.Error.find("'broken'"), std::string::npos) << result.Error;
  EXPECT_TRUE(result.Mesh.IsEmpty());
  // The folder started empty, so a missing file shows that the failed bake wrote nothing.
  EXPECT_FALSE(fs::exists(File()));
}

}  // namespace
}  // namespace engine
