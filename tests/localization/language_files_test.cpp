// The five shipped language files: readable, translated, and holding every key the code and the
// scene data ask for.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/platform/asset_paths.h"
#include "engine/scene/scene_file.h"
#include "flow/data_static.h"
#include "localization/localization_data.h"
#include "localization/localization_manager.h"

namespace {

namespace fs = std::filesystem;

// The tests loop over this list, so a further language is checked only once its code is added
// here.
const char* const CODES[] = {"EN", "RU", "DE", "ES", "PT"};

// Keys the code looks up itself: the tips and the panel between days.
std::vector<std::string> CodeKeys() {
  // This list is kept by hand: a key that the code starts to use is not checked until it is added
  // here.
  std::vector<std::string> keys;
  for (std::string_view key :
       {DataStatic::BUTTON_GAMEPLAY_NEED, DataStatic::KEY_GAMEPLAY_NEED, DataStatic::CODE_GAMEPLAY_NEED,
        DataStatic::NEED_ITEM_LANG, DataStatic::NO_ELECTRYCITY, DataStatic::THIS_BROKEN, DataStatic::PLAYER_SAW,
        DataStatic::NOT_JUMP, DataStatic::REWARD_BUTTON_NOT_FILL, DataStatic::GO_TOP, DataStatic::NEED_HIDE,
        DataStatic::FULL_CAN, DataStatic::EMPTY_CAN}) {
    keys.emplace_back(key);
  }
  // These keys are spelled out rather than taken from DataStatic, so renaming one means changing
  // it here too.
  for (const char* key : {"you_lose", "last_day_escape", "days_escape"}) keys.emplace_back(key);
  return keys;
}

// Designer fields that hold a text key, by component type. A component type whose fields name
// text keys joins this table.
const std::map<std::string, std::vector<std::string>>& KeyFields() {
  // Built on the first call and kept for the whole run, so the returned reference stays valid.
  static const std::map<std::string, std::vector<std::string>> fields{
      {"LocalizedText", {"key"}},
      {"DifficultyDescription", {"_easy", "_normal", "_hard"}},
  };
  return fields;
}

void CollectFields(const engine::Value& component, const std::vector<std::string>& fields, const std::string& where,
                   std::map<std::string, std::string>& keys) {
  for (const std::string& field : fields) {
    const engine::Value* value = component.Find(field);
    // emplace leaves an existing entry alone, so a key stays credited to the first file that named
    // it. Absent fields and those that are not strings are passed over.
    if (value && value->IsString()) keys.emplace(value->AsString(), where);
  }
}

// Every text key named in a scene or template file, with the file that names it first.
void CollectKeys(const engine::Value& node, const std::string& file, std::map<std::string, std::string>& keys) {
  if (node.IsArray()) {
    for (const engine::Value& item : node.AsArray()) CollectKeys(item, file, keys);
    return;
  }
  if (!node.IsObject()) return;
  const engine::Value* type = node.Find("type");
  if (type && type->IsString()) {
    auto it = KeyFields().find(type->AsString());
    // A match does not end the walk; the children of this node are still visited below.
    if (it != KeyFields().end()) CollectFields(node, it->second, file, keys);
  }
  if (const engine::Value* set = node.Find("set"); set && set->IsObject()) {
    // Overrides of a placed template: "Type" or "path/Type" → fields.
    for (const auto& [target, fields] : set->AsObject()) {
      // Takes what follows the last slash: "Panel/Title/LocalizedText" gives "LocalizedText".
      // Without a slash rfind returns npos, and adding 1 wraps to 0, so the whole name is kept.
      std::string typeName = target.substr(target.rfind('/') + 1);
      auto it = KeyFields().find(typeName);
      if (it != KeyFields().end()) CollectFields(fields, it->second, file, keys);
    }
  }
  // This also walks into "set" again, which is harmless because a key found twice is stored once.
  for (const auto& [name, child] : node.AsObject()) CollectKeys(child, file, keys);
}

std::map<std::string, std::string> SceneDataKeys() {
  std::map<std::string, std::string> keys;
  const fs::path root = engine::AssetPaths::Root();
  for (const char* folder : {"scenes", "templates"}) {
    // directory_iterator would throw on a folder that does not exist.
    if (!fs::exists(root / folder)) continue;
    // The order of entries is unspecified, so a key used by several files may be credited to any
    // of them.
    for (const auto& entry : fs::directory_iterator(root / folder)) {
      if (entry.path().extension() != ".json") continue;
      const std::string file = std::string(folder) + "/" + entry.path().filename().string();
      engine::SceneFile scene = engine::SceneFile::Read(root, file);
      // An EXPECT, because the ASSERT macros cannot be used in a function that returns a value;
      // the remaining files are read as well.
      EXPECT_TRUE(scene.IsReadable()) << file;
      CollectKeys(scene.Root(), file, keys);
    }
  }
  return keys;
}

class LanguageFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* code : CODES) {
      fs::path path = engine::AssetPaths::StreamingAssets() / (std::string(code) + "." + "json");
      // Binary mode hands the bytes to the reader without any newline translation.
      std::ifstream in(path, std::ios::binary);
      ASSERT_TRUE(in) << path;
      std::stringstream text;
      text << in.rdbuf();
      std::vector<std::string> problems;
      auto data = LocalizationData::Read(text.str(), path.filename().string(), problems);
      ASSERT_TRUE(data) << code;
      EXPECT_TRUE(problems.empty()) << code << ": " << (problems.empty() ? "" : problems.front());
      auto& table = tables[code];
      for (const LocalizationItem& item : data->items) {
        // The second member is false when the key is already in the table, which is how a repeated
        // key in a file is caught.
        EXPECT_TRUE(table.emplace(item.key, item.value).second) << code << ": key '" << item.key << "' twice";
        EXPECT_FALSE(item.value.empty()) << code << ": '" << item.key << "' is empty";
      }
    }
  }

  // Language code, then key, then text. It is filled anew for each test.
  std::map<std::string, std::map<std::string, std::string>> tables;
};

TEST_F(LanguageFilesTest, EveryKeyOfTheCodeAndTheSceneDataIsInEveryLanguage) {
  std::map<std::string, std::string> wanted = SceneDataKeys();
  // A key that the scene data also uses keeps its file name in the message.
  for (const std::string& key : CodeKeys()) wanted.emplace(key, "the code");
  // Guards against an empty pass: if no scene data were found, only the code's keys would be
  // wanted and the sizes could not differ.
  ASSERT_GT(wanted.size(), CodeKeys().size());
  for (const char* code : CODES) {
    for (const auto& [key, where] : wanted) {
      EXPECT_TRUE(tables[code].count(key)) << code << ".json lacks '" << key << "', used by " << where;
    }
  }
}

TEST_F(LanguageFilesTest, AllLanguagesHaveTheSameKeysAndAreTranslated) {
  const auto& english = tables["EN"];
  for (const char* code : CODES) {
    std::set<std::string> keys, englishKeys;
    for (const auto& [key, value] : tables[code]) keys.insert(key);
    for (const auto& [key, value] : english) englishKeys.insert(key);
    // Comparing whole sets catches both missing and surplus keys. English matches itself here and
    // is skipped for the translation check.
    EXPECT_EQ(keys, englishKeys) << code;
    if (std::string(code) == "EN") continue;
    // Words such as "Normal" may be the same; most texts are not.
    size_t same = 0;
    // count comes first because at throws for an unknown key, and differing key sets do not stop
    // the test above.
    for (const auto& [key, value] : tables[code]) same += english.count(key) && english.at(key) == value;
    // Fewer than a tenth may match. Of 50 texts, 4 equal ones pass (40 < 50) and 5 fail (50 < 50
    // is false).
    EXPECT_LT(same * 10, tables[code].size()) << code << ": " << same << " texts are the English ones";
  }
}

TEST_F(LanguageFilesTest, PolicyTextOfEveryLanguageCarriesTheProductNamePlaceholder) {
  for (const char* code : CODES) {
    // A missing key fails too: the lookup then yields an empty text, in which nothing is found.
    EXPECT_NE(tables[code]["policy_text"].find("NAMEAPP"), std::string::npos) << code;
  }
}

}  // namespace
