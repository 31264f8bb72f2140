// Languages in the shipped scenes: the device language or the stored one, the language buttons,
// and language files that are broken or lack a key.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/flow/scenes/menu_run.h"

namespace {

using menu_test::MenuRun;
using menu_test::RunOptions;
namespace fs = std::filesystem;

// Runs the shipped scenes in different languages and reads the texts they show. The language comes
// from the stored "lang" number, from the run's options or, when those are empty, from the locale.
// Tests that need damaged language files build an AssetsCopy and point VELKA_ASSETS at it.
// Settings, environment and assets all have to be in place before the MenuRun is constructed,
// because its constructor already starts the game.
class LanguageFlowTest : public ::testing::Test {
 protected:
  flow_test::TempFolder prefs;
};

TEST_F(LanguageFlowTest, GermanLocaleWithNothingStoredGetsGermanTextsAndStoresFifteen) {
  // Declared before the run, so the locale is set when the game starts and is put back only after
  // the run has ended.
  menu_test::EnvironmentOverride locale("LC_ALL", "de_DE.UTF-8");
  RunOptions options;
  // The default option is "EN", which would leave the locale without a say.
  options.lang = "";
  MenuRun run(prefs.Root(), options);
  ASSERT_GE(run.StepUntilScene("PolicyScene", 3.0), 0.0);
  run.Step();
  EXPECT_TRUE(run.ShowsText("Datenschutz und Werbung"));
  EXPECT_TRUE(run.ShowsText("Velka's House ist kostenlos"));
  EXPECT_EQ(menu_test::PrefOnDisk(prefs.Root(), "lang"), 15);
}

TEST_F(LanguageFlowTest, StoredRussianWinsOverAnEnglishDevice) {
  // The run below keeps the default "EN" option, so Russian texts can only come from this stored
  // 30.
  menu_test::StorePrefs(prefs.Root(), {{"lang", 30}});
  MenuRun run(prefs.Root());
  ASSERT_GE(run.StepUntilScene("PolicyScene", 3.0), 0.0);
  run.Step();
  EXPECT_TRUE(run.ShowsText("Конфиденциальность и реклама"));
  EXPECT_TRUE(run.ShowsText("Отказаться"));
}

TEST_F(LanguageFlowTest, LanguageButtonReloadsTheSettingsInTheNewLanguageAndTheMenuFollows) {
  // A stored answer skips the consent scene, so the run reaches the menu by itself.
  menu_test::StorePrefs(prefs.Root(), {{"Ad", 0}});
  MenuRun run(prefs.Root());
  ASSERT_GE(run.StepUntilScene("MainMenu", 3.0), 0.0);
  run.Step();
  run.Click("Canvas/SettingsButton");
  ASSERT_GE(run.StepUntilScene("SettingsScene", 2.0), 0.0);
  run.Step();
  EXPECT_TRUE(run.ShowsText("Language"));
  for (const char* name : {"English", "Русский", "Deutsch", "Español", "Português"}) EXPECT_TRUE(run.ShowsText(name)) << name;
  run.Click("Canvas/LangRU");
  bool waited = false;
  // The wait sign is looked at before every step, since it may be visible for only a few frames
  // and is gone again once the new texts show.
  for (int i = 0; i < 60 && !run.ShowsText("Язык"); ++i) {
    waited = waited || run.Active("Canvas/LangWait");
    run.Step();
  }
  EXPECT_TRUE(waited);
  EXPECT_TRUE(run.ShowsText("Язык"));
  EXPECT_TRUE(run.ShowsText("Назад"));
  EXPECT_FALSE(run.Active("Canvas/LangWait"));
  EXPECT_EQ(menu_test::PrefOnDisk(prefs.Root(), "lang"), 30);
  run.Click("Canvas/BackButton");
  ASSERT_GE(run.StepUntilScene("MainMenu", 2.0), 0.0);
  run.Step();
  EXPECT_TRUE(run.ShowsText("Играть"));
}

// A copy of the shipped assets whose language files the test may change.
class AssetsCopy {
 public:
  AssetsCopy() {
    const fs::path shipped = engine::AssetPaths::Root();
    // Everything except StreamingAssets is only linked. That folder is really copied, because
    // writing through a link would change the shipped files.
    for (const auto& entry : fs::directory_iterator(shipped)) {
      if (entry.path().filename() == "StreamingAssets") continue;
      fs::create_directory_symlink(entry.path(), folder.Root() / entry.path().filename());
    }
    fs::copy(shipped / "StreamingAssets", folder.Root() / "StreamingAssets");
  }
  void WriteLanguage(const std::string& code, const std::string& text) {
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // a run reads it.
    std::ofstream(folder.Root() / "StreamingAssets" / (code + ".json"), std::ios::binary | std::ios::trunc) << text;
  }
  void RemoveLanguage(const std::string& code) { fs::remove(folder.Root() / "StreamingAssets" / (code + ".json")); }
  void RemoveKey(const std::string& code, const std::string& key) {
    fs::path file = folder.Root() / "StreamingAssets" / (code + ".json");
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    // Works on the raw text, not on parsed JSON: the entry must be written exactly like this,
    // spaces included, and have a line to itself, because the whole line is cut. If the key is not
    // found, the assertion leaves only this helper and the calling test goes on.
    size_t at = text.find("{\"key\": \"" + key + "\"");
    ASSERT_NE(at, std::string::npos);
    text.erase(at, text.find('\n', at) - at + 1);
    WriteLanguage(code, text);
  }
  const fs::path& Root() const { return folder.Root(); }

 private:
  flow_test::TempFolder folder;
};

TEST_F(LanguageFlowTest, BrokenOrMissingLanguageFileShowsTheMissingTextEverywhereAndTheMenuIsStillReached) {
  for (bool missing : {false, true}) {
    AssetsCopy assets;
    if (missing) assets.RemoveLanguage("EN");
    else assets.WriteLanguage("EN", R"({"items": [{"key": "play", "value": "Pl)");
    menu_test::EnvironmentOverride use("VELKA_ASSETS", assets.Root().string());
    // Each pass needs its own settings: the click on Allow below stores an answer, and with a
    // shared folder the second pass would skip PolicyScene.
    flow_test::TempFolder runPrefs;
    MenuRun run(runPrefs.Root());
    ASSERT_GE(run.StepUntilScene("PolicyScene", 3.0), 0.0) << missing;
    run.Step();
    EXPECT_TRUE(run.ShowsText("Localized text not found"));
    EXPECT_FALSE(run.ShowsText("Privacy and ads"));
    // A language that could not be loaded is not stored.
    EXPECT_EQ(run.Pref("lang"), std::nullopt);
    run.Click("Canvas/AllowButton");
    EXPECT_GE(run.StepUntilScene("MainMenu", 3.0), 0.0) << missing;
  }
}

TEST_F(LanguageFlowTest, KeyMissingFromTheFileShowsTheMissingTextThere) {
  AssetsCopy assets;
  assets.RemoveKey("EN", "policy_title");
  menu_test::EnvironmentOverride use("VELKA_ASSETS", assets.Root().string());
  MenuRun run(prefs.Root());
  ASSERT_GE(run.StepUntilScene("PolicyScene", 3.0), 0.0);
  run.Step();
  // Compares this one object's whole text, while the next check shows that the other keys still
  // resolve.
  EXPECT_EQ(run.Get("Canvas/Title", "Text", "text"), "Localized text not found");
  EXPECT_TRUE(run.ShowsText("Allow personalised ads"));
}

}  // namespace
