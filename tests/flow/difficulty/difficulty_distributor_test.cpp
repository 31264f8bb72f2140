// The enemy's difficulty assets: the shipped files, how a scene refers to them, and which one the
// distributor hands out for each difficulty.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/asset_paths.h"
#include "flow/difficulty_distributor.h"
#include "flow/s_o_velka_difficulty.h"
#include "tests/flow/difficulty/difficulty_test_world.h"

using difficulty_test::DifficultyWorld;

namespace {

// An assets folder with the shipped difficulty files and a scene written by the test.
class AssetsFolder {
 public:
  // The folder name contains the process id but no counter, so a process may have just one of
  // these alive at a time: a second would wipe the first one's folder. Clearing it beforehand
  // removes what an earlier run with the same id may have left.
  AssetsFolder() {
    _root = std::filesystem::temp_directory_path() / ("velka_difficulty_assets_" + std::to_string(::getpid()));
    std::filesystem::remove_all(_root);
    std::filesystem::create_directories(_root / "scenes");
    // Without options, copy takes the files directly inside the folder and does not descend into
    // subfolders.
    std::filesystem::copy(engine::AssetPaths::Root() / "difficulty", _root / "difficulty");
  }
  ~AssetsFolder() {
    // The overload with an error code does not throw on a file system error, which matters inside
    // a destructor.
    std::error_code ec;
    std::filesystem::remove_all(_root, ec);
  }
  // Creates the folders on the way and replaces a file that already exists.
  void Write(const std::string& relative, const std::string& text) const {
    std::filesystem::create_directories((_root / relative).parent_path());
    std::ofstream(_root / relative) << text;
  }
  const std::filesystem::path& Root() const { return _root; }

 private:
  std::filesystem::path _root;
};

// One object whose distributor refers to the three shipped assets by paths relative to the assets
// root.
constexpr const char* ENEMY_SCENE = R"({"objects": [{"id": "velka", "components": [{"type": "DifficultyDistributor",
  "_ghostParams": "difficulty/velka_ghost.json", "_normalParams": "difficulty/velka_normal.json",
  "_hardParams": "difficulty/velka_hard.json"}]}]})";

class DistributorTest : public ::testing::Test {
 protected:
  // Loads the scene from the temporary folder. A problem in it is recorded as a failure without
  // stopping, but an empty scene ends the setup, since the first root is needed to find the
  // distributor.
  void SetUp() override {
    assets.Write("scenes/Enemy.json", ENEMY_SCENE);
    engine::SceneLoader loader(world.Engine(), assets.Root());
    engine::SceneBuild build = loader.LoadScene("scenes/Enemy.json");
    for (const auto& p : build.Problems) ADD_FAILURE() << p.ToString();
    ASSERT_FALSE(build.Roots.empty());
    distributor = build.Roots[0]->GetComponent<DifficultyDistributor>();
  }
  // Asks the distributor anew on each call, so the result follows the current value of
  // DataStatic::CurrentDifficulty. If the asset is absent or of another type, the test fails but
  // goes on with a default object instead of a null pointer.
  const SOVelkaDifficulty& Handed() {
    auto* asset = dynamic_cast<const SOVelkaDifficulty*>(distributor->GetDiffuculty().get());
    EXPECT_NE(asset, nullptr);
    static SOVelkaDifficulty none;
    return asset ? *asset : none;
  }

  AssetsFolder assets;
  DifficultyWorld world;
  DifficultyDistributor* distributor = nullptr;
};

TEST_F(DistributorTest, HandsOutTheAssetOfTheChosenDifficultyAndNormalForAnyOtherValue) {
  struct Case {
    int current;
    const char* asset;
  };
  // 1, 2 and 3 select ghost, normal and hard; 0, 7 and -2 stand for values outside that range and
  // fall back to normal. The scene is loaded once for all six, so the choice has to be made when
  // the asset is asked for, not when the scene loads.
  for (Case c : {Case{0, "difficulty/velka_normal.json"}, Case{1, "difficulty/velka_ghost.json"},
                 Case{2, "difficulty/velka_normal.json"}, Case{3, "difficulty/velka_hard.json"},
                 Case{7, "difficulty/velka_normal.json"}, Case{-2, "difficulty/velka_normal.json"}}) {
    SCOPED_TRACE(c.current);
    DataStatic::CurrentDifficulty = c.current;
    EXPECT_EQ(Handed().assetPath, c.asset);
  }
}

TEST_F(DistributorTest, GhostIsClearlyEasierAndHardClearlyHarderThanNormal) {
  DataStatic::CurrentDifficulty = 1;
  // Copied rather than kept as a reference, because the three assets are compared side by side
  // after the difficulty has changed.
  SOVelkaDifficulty ghost = Handed();
  DataStatic::CurrentDifficulty = 2;
  SOVelkaDifficulty normal = Handed();
  DataStatic::CurrentDifficulty = 3;
  SOVelkaDifficulty hard = Handed();
  // The normal asset repeats the enemy's own scene values, which the normal difficulty keeps.
  EXPECT_EQ(normal.DefaultLookRadius, 10.0f);
  // These figures pin the middle of the scale; the comparisons below place the other two assets
  // around it.
  EXPECT_EQ(normal.BigLookradius, 15.0f);
  EXPECT_EQ(normal.LookAngle, 110.0f);
  EXPECT_EQ(normal.VisibleConstantDistance, 3.0f);
  EXPECT_EQ(normal.VisibleConstantTime, 5.0f);
  // Requires each listed value of `a` to be at least `factor` times that of `b`. With 1.25 and the
  // normal look angle of 110, hard needs at least 137.5 and ghost may have at most 88.
  auto harder = [](const SOVelkaDifficulty& a, const SOVelkaDifficulty& b, float factor) {
    EXPECT_GE(a.DefaultLookRadius, b.DefaultLookRadius * factor);
    EXPECT_GE(a.BigLookradius, b.BigLookradius * factor);
    EXPECT_GE(a.LookAngle, b.LookAngle * factor);
    EXPECT_GE(a.VisibleConstantDistance, b.VisibleConstantDistance * factor);
    EXPECT_GE(a.VisibleConstantTime, b.VisibleConstantTime * factor);
    EXPECT_GE(a.TimeAlarmPatrol, b.TimeAlarmPatrol * factor);
    EXPECT_GE(a.SpeedVelka, b.SpeedVelka * factor);
    EXPECT_GE(a._alarmConstantDistance, b._alarmConstantDistance * factor);
    EXPECT_GE(a._alarmConstantAngle, b._alarmConstantAngle * factor);
  };
  harder(hard, normal, 1.25f);
  harder(normal, ghost, 1.25f);
  // The factor sets no upper bound, so the widest angle is held to a full circle here.
  EXPECT_LE(hard.LookAngle, 360.0f);
}

TEST(DifficultyAsset, ABrokenAssetIsAProblemOfTheSceneThatRefersToIt) {
  struct Case {
    const char* asset;
    const char* problem;
  };
  // One row for each kind of mistake: an unknown member, a value of the wrong kind, a number out
  // of range, another asset type and text that is not complete JSON. For the last one just the
  // asset's path is expected, as the wording of a syntax error is not pinned.
  for (Case c : {Case{R"({"type": "SOVelkaDifficulty", "LookRadius": 3})", "unknown member 'LookRadius'"},
                 Case{R"({"type": "SOVelkaDifficulty", "SpeedVelka": "fast"})", "'SpeedVelka' has the wrong kind"},
                 Case{R"({"type": "SOVelkaDifficulty", "LookAngle": 400})", "between 0 and 360"},
                 Case{R"({"type": "SODornakDifficulty"})", "\"type\": \"SOVelkaDifficulty\""},
                 Case{R"({"type": "SOVelkaDifficulty", )", "difficulty/broken.json"}}) {
    SCOPED_TRACE(c.asset);
    // Built and destroyed within each pass, so the folder is gone before the next pass creates one
    // of the same name.
    AssetsFolder assets;
    DifficultyWorld world;
    assets.Write("difficulty/broken.json", c.asset);
    assets.Write("scenes/Enemy.json",
                 R"({"objects": [{"id": "velka", "components": [{"type": "DifficultyDistributor", "_hardParams": "difficulty/broken.json"}]}]})");
    engine::SceneLoader loader(world.Engine(), assets.Root());
    engine::SceneBuild build = loader.LoadScene("scenes/Enemy.json");
    ASSERT_FALSE(build.Problems.empty());
    // Looks at the first problem alone, so the asset's mistake has to be reported ahead of
    // anything that follows from it.
    EXPECT_NE(build.Problems[0].ToString().find(c.problem), std::string::npos) << build.Problems[0].ToString();
  }
}

TEST(DifficultyAsset, AMissingAssetFileIsAProblem) {
  AssetsFolder assets;
  DifficultyWorld world;
  assets.Write("scenes/Enemy.json",
               R"({"objects": [{"id": "velka", "components": [{"type": "DifficultyDistributor", "_ghostParams": "difficulty/nowhere.json"}]}]})");
  engine::SceneLoader loader(world.Engine(), assets.Root());
  // Asks merely whether the load succeeded; the wording of the problem is left open.
  EXPECT_FALSE(loader.LoadScene("scenes/Enemy.json").Ok());
}

}  // namespace
