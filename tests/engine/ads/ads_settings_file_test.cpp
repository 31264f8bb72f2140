// Reading ads.json: the shipped file, unreadable files, and fields that cannot be used.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/ads/ads_settings_file.h"
#include "tests/engine/ads/ad_listener.h"
#include "tests/engine/ads/ads_log.h"
#include "tests/engine/ads/scripted_sdk.h"

namespace engine {
namespace {

using test::AdsLog;

// A set VELKA_ASSETS wins, so the tests can run against assets kept outside the source tree.
// VELKA_SOURCE_DIR is a macro that the build must define as a string.
std::filesystem::path AssetsFolder() {
  const char* assets = std::getenv("VELKA_ASSETS");
  return assets ? std::filesystem::path(assets) : std::filesystem::path(VELKA_SOURCE_DIR) / "assets";
}

// A fresh folder under the system temp folder, removed at the end of the test.
class ScratchFolder {
 public:
  ScratchFolder() {
    // mkdtemp overwrites the six X characters in place, so it needs this writable string.
    // Afterwards the pattern holds the real folder name.
    std::string pattern = (std::filesystem::temp_directory_path() / "velka-ads-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    _path = pattern;
  }
  ~ScratchFolder() {
    // The error_code overload makes remove_all report a failure here instead of throwing out of a
    // destructor. The result is dropped, so a folder that cannot be removed does not fail the
    // test.
    std::error_code error;
    std::filesystem::remove_all(_path, error);
  }
  std::filesystem::path Write(const std::string& name, const std::string& text) const {
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the caller gets its path. Binary mode keeps the bytes exactly as given.
    std::ofstream(_path / name, std::ios::binary) << text;
    return _path / name;
  }
  const std::filesystem::path& Path() const { return _path; }

 private:
  std::filesystem::path _path;
};

// Compares with a default-constructed TestAdNetworkSettings instead of literals, so changing a
// default in the engine needs no edit here. A field added to the settings is covered only once it
// gets its own line.
void ExpectDefaults(const AdsSettings& settings) {
  const TestAdNetworkSettings defaults;
  EXPECT_TRUE(settings.Blocks.Banner.empty());
  EXPECT_TRUE(settings.Blocks.Interstitial.empty());
  EXPECT_TRUE(settings.Blocks.Rewarded.empty());
  EXPECT_EQ(settings.Network.Mode, defaults.Mode);
  EXPECT_EQ(settings.Network.FillRate, defaults.FillRate);
  EXPECT_EQ(settings.Network.LoadLatencySeconds, defaults.LoadLatencySeconds);
  EXPECT_EQ(settings.Network.CloseButtonDelaySeconds, defaults.CloseButtonDelaySeconds);
  EXPECT_EQ(settings.Network.Grant, defaults.Grant);
}

TEST(AdsSettingsFile, TheShippedFileIsCleanAndNamesOneBlockPerFormatOfOneAccount) {
  AdsLog log;
  const AdsSettingsFile::Result result = AdsSettingsFile::Load(AssetsFolder() / AdsSettingsFile::RELATIVE_PATH);
  EXPECT_TRUE(result.Ok()) << (result.Problems.empty() ? "" : result.Problems[0]);
  const AdBlockIds& blocks = result.Settings.Blocks;
  // Checks that the block ends in the unit and returns what stands before it: "B-1" with "-1"
  // gives "B". The checks are EXPECT because ASSERT cannot be used in a function that returns a
  // value.
  const auto accountOf = [](const std::string& block, const std::string& unit) {
    EXPECT_GT(block.size(), unit.size());
    EXPECT_EQ(block.substr(block.size() - unit.size()), unit) << block;
    return block.substr(0, block.size() - unit.size());
  };
  // The banner's account is the reference; the other two formats must yield the same text once
  // their own suffix is cut off.
  const std::string account = accountOf(blocks.Banner, "-1");
  EXPECT_EQ(accountOf(blocks.Interstitial, "-2"), account);
  EXPECT_EQ(accountOf(blocks.Rewarded, "-3"), account);
  EXPECT_EQ(result.Settings.Network.Mode, TestAdMode::Fill);
  EXPECT_FALSE(result.Settings.Network.Grant.Type.empty());
}

TEST(AdsSettingsFile, AnUnreadableFileIsReportedWithItsNameAndTheDefaultsAreUsed) {
  struct Case {
    const char* Name;
    const char* Text;  // null: no file is written
    bool Folder;
    std::string Reason;
  };
  // The first two cases both leave Text null, and the Folder flag tells them apart: one path does
  // not exist, the other is a directory named ads.json. The last case is valid JSON, so it gets
  // past the parser and fails on the type of its top level.
  const std::vector<Case> cases = {
      {"missing", nullptr, false, "cannot be read"},
      {"a folder", nullptr, true, "is a folder"},
      {"empty", "", false, "not valid JSON"},
      {"not JSON", "{ \"blocks\": ", false, "not valid JSON"},
      {"not an object", "[1, 2, 3]", false, "expected a JSON object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    AdsLog log;
    // A new folder for each case keeps one case's ads.json from being found by the next.
    ScratchFolder folder;
    std::filesystem::path path = folder.Path() / "ads.json";
    if (c.Text) path = folder.Write("ads.json", c.Text);
    if (c.Folder) std::filesystem::create_directory(path);

    const AdsSettingsFile::Result result = AdsSettingsFile::Load(path);
    // ASSERT, since the lines below index Problems[0]. A failure ends the whole test, not just
    // this case.
    ASSERT_EQ(result.Problems.size(), 1u);
    // rfind with position 0 can match only at the very start, so this is a "starts with" check:
    // the problem must open with the full path.
    EXPECT_EQ(result.Problems[0].rfind(path.string() + ": ", 0), 0u) << result.Problems[0];
    EXPECT_NE(result.Problems[0].find(c.Reason), std::string::npos) << result.Problems[0];
    EXPECT_NE(result.Problems[0].find("using the default ad settings"), std::string::npos);
    EXPECT_TRUE(log.Contains("ERROR", "ads: " + path.string()));
    ExpectDefaults(result.Settings);
  }
}

TEST(AdsSettingsFile, AFieldThatCannotBeUsedIsReportedByNameAndOnlyThatFieldKeepsItsDefault) {
  struct Case {
    std::string Field;  // as the problem names it
    std::string Entry;  // the offending part of "testNetwork"
  };
  // Values are neither clamped nor converted: 1.5 is outside the fill rate's range, "3" is a
  // string where a number is needed, and a seed must be whole. A bad member is named by its full
  // path, while a "reward" that is not an object is named itself. The last entry differs from
  // fillRate only in case and is reported as its own field.
  const std::vector<Case> cases = {
      {"testNetwork.fillRate", R"("fillRate": 1.5)"},
      {"testNetwork.loadLatencySeconds", R"("loadLatencySeconds": -1)"},
      {"testNetwork.closeButtonDelaySeconds", R"("closeButtonDelaySeconds": "3")"},
      {"testNetwork.mode", R"("mode": "sometimes")"},
      {"testNetwork.seed", R"("seed": 1.5)"},
      {"testNetwork.failures.error", R"("failures": {"error": "oops"})"},
      {"testNetwork.failures.shows", R"("failures": {"shows": 1})"},
      {"testNetwork.reward.amount", R"("reward": {"amount": "two"})"},
      {"testNetwork.reward", R"("reward": 2)"},
      {"testNetwork.fillrate", R"("fillrate": 0.5)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Field);
    // The bad entry is placed after valid ones. The first case becomes {"blocks": {"interstitial":
    // "X-2"}, "testNetwork": {"rewardWatchSeconds": 7, "fillRate": 1.5}}, so the test can see that
    // the neighbours survive.
    const std::string text = R"({"blocks": {"interstitial": "X-2"}, "testNetwork": {"rewardWatchSeconds": 7, )" +
                             c.Entry + "}}";
    const AdsSettingsFile::Result result = AdsSettingsFile::Parse(text, "ads.json");
    ASSERT_EQ(result.Problems.size(), 1u);
    // The ": " after the field matters: without it, a problem about testNetwork.reward.amount
    // would also pass for testNetwork.reward.
    EXPECT_EQ(result.Problems[0].rfind("ads.json: " + c.Field + ": ", 0), 0u) << result.Problems[0];
    // The rest of the file still applies.
    EXPECT_EQ(result.Settings.Blocks.Interstitial, "X-2");
    EXPECT_EQ(result.Settings.Network.RewardWatchSeconds, 7.0);
    const TestAdNetworkSettings defaults;
    EXPECT_EQ(result.Settings.Network.FillRate, defaults.FillRate);
    EXPECT_EQ(result.Settings.Network.LoadLatencySeconds, defaults.LoadLatencySeconds);
    EXPECT_EQ(result.Settings.Network.Mode, defaults.Mode);
    EXPECT_EQ(result.Settings.Network.Grant, defaults.Grant);
    EXPECT_EQ(result.Settings.Network.FailureCode, defaults.FailureCode);
  }
}

// A value equal to its field's default would prove nothing here, since a field the parser skipped
// would then pass too. Keep that in mind when a default changes or a field is added.
TEST(AdsSettingsFile, EveryFieldIsRead) {
  const AdsSettingsFile::Result result = AdsSettingsFile::Parse(R"({
    "blocks": {"banner": "B-1", "interstitial": "B-2", "rewarded": "B-3"},
    "testNetwork": {"mode": "slow", "fillRate": 0.25, "loadLatencySeconds": 0.5, "slowLoadLatencySeconds": 20,
                    "closeButtonDelaySeconds": 1, "rewardWatchSeconds": 2, "seed": 99,
                    "reward": {"amount": 4, "type": "Live"},
                    "failures": {"loads": false, "shows": true, "error": "no_fill"}}})",
                                                                "ads.json");
  // The streamed message is evaluated only when the assertion fails, so Problems[0] is not touched
  // on an empty list.
  ASSERT_TRUE(result.Ok()) << result.Problems[0];
  const AdsSettings& s = result.Settings;
  EXPECT_EQ(s.Blocks.Banner, "B-1");
  EXPECT_EQ(s.Blocks.Interstitial, "B-2");
  EXPECT_EQ(s.Blocks.Rewarded, "B-3");
  EXPECT_EQ(s.Network.Mode, TestAdMode::Slow);
  EXPECT_EQ(s.Network.FillRate, 0.25);
  EXPECT_EQ(s.Network.LoadLatencySeconds, 0.5);
  EXPECT_EQ(s.Network.SlowLoadLatencySeconds, 20.0);
  EXPECT_EQ(s.Network.CloseButtonDelaySeconds, 1.0);
  EXPECT_EQ(s.Network.RewardWatchSeconds, 2.0);
  EXPECT_EQ(s.Network.Seed, 99u);
  // The nested JSON objects land in differently named fields: "reward" in Grant, and "failures" in
  // FailLoads, FailShows and FailureCode.
  EXPECT_EQ(s.Network.Grant, (Reward{4, "Live"}));
  EXPECT_FALSE(s.Network.FailLoads);
  EXPECT_TRUE(s.Network.FailShows);
  EXPECT_EQ(s.Network.FailureCode, AdErrorCode::NoFill);
}

TEST(TestAdMode, NamesAndModesMatchBothWays) {
  // The list is written by hand, so a new mode must be added here to be covered.
  for (TestAdMode mode : {TestAdMode::Fill, TestAdMode::NoFill, TestAdMode::Fail, TestAdMode::Slow}) {
    EXPECT_EQ(FindTestAdMode(TestAdModeName(mode)), mode);
    // A substring search: the choices text must mention each mode by the same name the parser
    // accepts.
    EXPECT_NE(TEST_AD_MODE_CHOICES.find(TestAdModeName(mode)), std::string_view::npos);
  }
  // Lookup is exact: another case, a hyphen or an empty name gives no mode instead of a fallback.
  for (const char* wrong : {"", "Fill", "no-fill", "fast"}) EXPECT_EQ(FindTestAdMode(wrong), std::nullopt) << wrong;
}

}  // namespace
}  // namespace engine
