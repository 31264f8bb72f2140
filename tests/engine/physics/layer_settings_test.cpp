/*
 * Checks the table of layer names, tags and colliding layer pairs, both as built in code and as
 * read from JSON. LoadLayerSettings takes a path and ParseLayerSettings takes text plus a source
 * name for its messages; both return a result holding settings and an error. On the failures
 * tested here the settings equal LayerSettings::Default(), so a caller still has a usable table.
 * The remaining tests cover the collision matrix and the default raycast mask.
 */
#include "engine/physics/layer_settings.h"

#include <algorithm>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/physics/layer_masks.h"

namespace engine {
namespace {

// Built from the source directory the build passes in as VELKA_SOURCE_DIR, so the test does not
// depend on the directory it is run from.
std::filesystem::path ShippedFile() {
  return std::filesystem::path(VELKA_SOURCE_DIR) / "assets" / "settings" / "layers.json";
}

// Ties the JSON file to the table in code: a layer, tag or pair changed in one must be changed in
// the other as well.
TEST(LayerSettings, ShippedFileLoadsAndMatchesTheInCodeDefault) {
  const LayerSettingsResult result = LoadLayerSettings(ShippedFile());
  ASSERT_TRUE(result.Ok()) << result.Error;
  EXPECT_EQ(result.Settings, LayerSettings::Default());
}

TEST(LayerSettings, DefaultTableNamesFixedAndGameLayersAndTags) {
  const LayerSettings layers = LayerSettings::Default();
  // The position in this array is the layer number, so the order matters: "Water" must be layer 4.
  const char* fixed[] = {"Default", "TransparentFX", "IgnoreRaycast", "HeldItem", "Water", "UI"};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(layers.LayerName(i), fixed[i]);
  // Game layers are only required to come after the six fixed ones; their exact numbers are left
  // open.
  for (const char* name : {"Player", "Enemy", "Interactive", "Door", "Ground", "Item", "Trigger"}) {
    EXPECT_GE(layers.NameToLayer(name), 6) << name;
  }
  for (const char* tag : {"Untagged", "Player", "Velka", "Dornak", "MainCamera", "Respawn", "Finish", "EditorOnly",
                          "GameController"}) {
    EXPECT_NE(std::find(layers.Tags().begin(), layers.Tags().end(), tag), layers.Tags().end()) << tag;
  }
  // An unknown or empty name gives -1, and a layer number past the end gives an empty name.
  EXPECT_EQ(layers.NameToLayer(""), -1);
  EXPECT_EQ(layers.NameToLayer("Nope"), -1);
  EXPECT_EQ(layers.LayerName(32), "");
}

TEST(LayerSettings, HeldItemAndUiCollideWithNothingWhileOtherPairsCollide) {
  const LayerSettings layers = LayerSettings::Default();
  const int player = layers.NameToLayer("Player");
  // One layer is tried as the first argument and the other as the second, so both ways of asking
  // are covered. The loop also includes each layer against itself.
  for (int layer = 0; layer < LayerSettings::COUNT; ++layer) {
    EXPECT_FALSE(layers.Collides(Layers::HELD_ITEM, layer));
    EXPECT_FALSE(layers.Collides(layer, Layers::UI));
  }
  EXPECT_TRUE(layers.Collides(player, Layers::DEFAULT));
  EXPECT_TRUE(layers.Collides(Layers::IGNORE_RAYCAST, player));
  // Layer numbers outside the table collide with nothing, so the -1 from a failed name lookup
  // gives false.
  EXPECT_FALSE(layers.Collides(-1, 0));
  EXPECT_FALSE(layers.Collides(0, 32));
}

TEST(LayerSettings, SetCollidesIsSymmetric) {
  LayerSettings layers;
  // Written as (7, 12) and read as (12, 7), then set back with the order reversed. The mask check
  // shows that the row of layer 7 loses bit 12 as well.
  layers.SetCollides(7, 12, false);
  EXPECT_FALSE(layers.Collides(12, 7));
  EXPECT_EQ(layers.CollisionMask(7) & (1u << 12), 0u);
  layers.SetCollides(12, 7, true);
  EXPECT_TRUE(layers.Collides(7, 12));
}

TEST(LayerSettings, DefaultRaycastMaskLeavesOutIgnoreRaycastAndHeldItem) {
  EXPECT_EQ(LAYER_MASK_DEFAULT_RAYCAST & LayerBit(Layers::IGNORE_RAYCAST), 0u);
  EXPECT_EQ(LAYER_MASK_DEFAULT_RAYCAST & LayerBit(Layers::HELD_ITEM), 0u);
  // Adding bits 2 and 3 back gives the full mask, which proves that no other layer is left out.
  EXPECT_EQ(LAYER_MASK_DEFAULT_RAYCAST | LayerBit(2) | LayerBit(3), LAYER_MASK_ALL);
}

TEST(LayerSettings, ParsedPairsAndWildcardsClearTheMatrix) {
  // "Water" is not listed under layers, yet a pair may name it because the fixed layers exist in
  // any case. The "*" pairs Ghost with all layers, itself included.
  const LayerSettingsResult result = ParseLayerSettings(R"({
    "layers": [{"index": 8, "name": "Player"}, {"index": 9, "name": "Ghost"}],
    "tags": ["Untagged", "Player"],
    "ignoredPairs": [["Player", "Water"], ["Ghost", "*"]]
  })", "test.json");
  ASSERT_TRUE(result.Ok()) << result.Error;
  EXPECT_FALSE(result.Settings.Collides(8, 4));
  EXPECT_FALSE(result.Settings.Collides(4, 8));
  EXPECT_TRUE(result.Settings.Collides(8, 0));
  for (int layer = 0; layer < LayerSettings::COUNT; ++layer) EXPECT_FALSE(result.Settings.Collides(9, layer));
  EXPECT_EQ(result.Settings.LayerName(2), "IgnoreRaycast");
  // The list in the file replaces the default tags; merging the two would give more than two.
  EXPECT_EQ(result.Settings.Tags().size(), 2u);
}

struct BadFile {
  const char* Json;
  const char* Expected;  // part of the message that tells what to fix
};

// Has no state of its own; it exists so that TEST_P can run once for each BadFile.
class LayerSettingsErrors : public testing::TestWithParam<BadFile> {};

TEST_P(LayerSettingsErrors, NameTheSourceSayWhatIsWrongAndFallBackToTheDefault) {
  // The second argument is just the name to print in errors. The text comes from the case, and no
  // file is opened.
  const LayerSettingsResult result = ParseLayerSettings(GetParam().Json, "settings/layers.json");
  ASSERT_FALSE(result.Ok());
  EXPECT_NE(result.Error.find("settings/layers.json"), std::string::npos) << result.Error;
  EXPECT_NE(result.Error.find(GetParam().Expected), std::string::npos) << result.Error;
  EXPECT_EQ(result.Settings, LayerSettings::Default());
}

// Each text has one fault, paired with the words its message must contain. Cases aimed at tags,
// pairs or unknown fields include an empty layers list, because leaving it out is an error of its
// own and would hide the one under test.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayerSettingsErrors,
    testing::Values(BadFile{R"({"layers": [}" )", "line 1"},
                    BadFile{R"([1, 2])", "expected an object"},
                    BadFile{R"({"tags": ["Untagged"]})", "layers: missing"},
                    BadFile{R"({"layers": [{"index": 40, "name": "X"}]})", "layers[0].index: 40 is not a layer"},
                    BadFile{R"({"layers": [{"index": 2, "name": "NoRays"}]})", "cannot be renamed"},
                    BadFile{R"({"layers": [{"index": 8, "name": "A"}, {"index": 8, "name": "B"}]})", "listed twice"},
                    BadFile{R"({"layers": [{"index": 8, "name": "A"}, {"index": 9, "name": "A"}]})", "used twice"},
                    BadFile{R"({"layers": [], "ignoredPairs": [["Playr", "Default"]]})", "unknown layer \"Playr\""},
                    BadFile{R"({"layers": [], "ignoredPairs": [["Default"]]})", "ignoredPairs[0]"},
                    BadFile{R"({"layers": [], "tags": ["Player"]})", "must contain \"Untagged\""},
                    BadFile{R"({"layers": [], "colours": 1})", "colours: unknown field"}));

// A missing file comes back as an error in the result, with the path in the message and the
// default settings in place.
TEST(LayerSettings, MissingFileIsReportedWithItsPath) {
  const LayerSettingsResult result = LoadLayerSettings("/nonexistent/velka/layers.json");
  ASSERT_FALSE(result.Ok());
  EXPECT_NE(result.Error.find("/nonexistent/velka/layers.json"), std::string::npos);
  EXPECT_NE(result.Error.find("no such file"), std::string::npos);
  EXPECT_EQ(result.Settings, LayerSettings::Default());
}

}  // namespace
}  // namespace engine
