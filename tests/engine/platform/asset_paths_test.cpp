#include "engine/platform/asset_paths.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/engine/platform/log_capture.h"
#include "tests/engine/platform/temp_folder.h"

namespace engine {
namespace {

TEST(AssetPaths, TheVariableWinsThenTheExecutablesNeighbourhoodThenTheSourceTree) {
  test::TempFolder tree;
  std::filesystem::path exe = tree / "build" / "release" / "app";
  std::filesystem::create_directories(exe);
  std::filesystem::create_directories(tree / "custom");
  std::filesystem::path source = tree / "source" / "assets";
  test::LogCapture log;

  // Build tree: <repo>/build/release/app/velka finds <repo>/assets.
  std::filesystem::create_directories(tree / "assets");
  EXPECT_EQ(AssetPaths::FindRoot("", exe, source), tree / "assets");
  EXPECT_EQ(AssetPaths::FindRoot((tree / "custom").string(), exe, source), tree / "custom");
  // A nearer folder beside the executable wins over one further up.
  std::filesystem::create_directories(exe / "assets");
  EXPECT_EQ(AssetPaths::FindRoot("", exe, source), exe / "assets");

  // A wrong variable is reported, not silently used.
  EXPECT_EQ(AssetPaths::FindRoot((tree / "nowhere").string(), exe, source), exe / "assets");
  EXPECT_TRUE(log.Has("WARN", {"VELKA_ASSETS", "nowhere", "not a folder"}));

  test::TempFolder bare;
  EXPECT_EQ(AssetPaths::FindRoot("", bare.Path(), source), source);
  EXPECT_EQ(AssetPaths::FindRoot("", {}, source), source);

  // Installed: <prefix>/bin/velka finds <prefix>/share/velka-house/assets.
  test::TempFolder prefix;
  std::filesystem::create_directories(prefix / "bin");
  std::filesystem::create_directories(prefix / "share" / "velka-house" / "assets");
  EXPECT_EQ(AssetPaths::FindRoot("", prefix / "bin", source), prefix / "share" / "velka-house" / "assets");
}

TEST(AssetPaths, TheTestRunFindsTheRepositoryAssets) {
  // The test runner sets VELKA_ASSETS; without it the source-tree fallback names the same folder.
  std::filesystem::path expected = std::filesystem::path(VELKA_SOURCE_DIR) / "assets";
  EXPECT_TRUE(std::filesystem::equivalent(AssetPaths::Root(), expected)) << AssetPaths::Root();
  EXPECT_TRUE(std::filesystem::equivalent(AssetPaths::StreamingAssets(), expected / "StreamingAssets"));
  EXPECT_FALSE(AssetPaths::ExecutableFolder().empty());
}

}  // namespace
}  // namespace engine
