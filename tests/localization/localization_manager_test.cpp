// The text service: which language is chosen and stored, loading a language file, lookups,
// failures, and the single instance.
#include <gtest/gtest.h>

#include "localization/localization_manager.h"
#include "tests/flow/flow_test_world.h"

namespace {

using flow_test::FlowTestWorld;

const std::string TEXTS_OBJECT = R"({"id": "texts", "name": "Texts", "components": [{"type": "LocalizationManager"}]})";

class LocalizationManagerTest : public ::testing::Test {
 protected:
  // The files differ on purpose: "back" exists only in English and "only_de" only in German, so
  // texts left over from another language can be noticed.
  void SetUp() override {
    world.WriteLanguage("EN", R"({"items": [{"key": "play", "value": "Play"}, {"key": "back", "value": "Back"}]})");
    world.WriteLanguage("DE", R"({"items": [{"key": "play", "value": "Spielen"}, {"key": "only_de", "value": "Nur"}]})");
    world.WriteLanguage("RU", R"({"items": [{"key": "play", "value": "Играть"}]})");
    flow_test::SceneContents contents;
    contents.extraObjects = TEXTS_OBJECT;
    world.WriteScene("MainMenu", flow_test::LoadingSceneJson(contents));
  }
  // Starts the scene holding the manager with the given device language.
  LocalizationManager& Start(const std::string& device) {
    // Set before the scene starts, so the manager never sees the real device language.
    world.application.SetLanguageOverride(device);
    EXPECT_TRUE(world.Start("MainMenu"));
    EXPECT_NE(LocalizationManager::instance, nullptr);
    return *LocalizationManager::instance;
  }
  void WaitReady(LocalizationManager& manager) {
    // isReady is still true in the first frame of a new load, so waiting without this step could
    // end before the load has begun.
    world.Step();
    ASSERT_GE(world.StepUntil([&] { return manager.isReady; }, 1.0), 0.0);
  }
  // What the settings file on disk holds, as a later run would read it.
  std::optional<int> StoredLangOnDisk() {
    // A second settings object on the same folder reads the saved file, so a value that is only in
    // the memory of world.settings does not count.
    engine::StoredSettings disk(world.prefs.Root());
    return disk.HasKey("lang") ? std::optional<int>(disk.GetInt("lang")) : std::nullopt;
  }

  FlowTestWorld world;
};

// One row: the stored number and device language before the call, then the expected code and the
// number stored afterwards. nullopt means that no number is stored.
struct LanguageCase {
  std::optional<int> stored;
  const char* device;
  const char* code;
  std::optional<int> storedAfter;
};

TEST_F(LocalizationManagerTest, LanguageComesFromTheStoredNumberElseTheDevice) {
  // A stored number beats the device: 30 gives RU on an English device. Without one, a supported
  // device language is used and nothing is stored, while "fr" falls back to EN and stores 14. The
  // unknown number 7 gives EN and is left as it is.
  const LanguageCase cases[] = {
      {std::nullopt, "de", "DE", std::nullopt}, {std::nullopt, "pt", "PT", std::nullopt},
      {std::nullopt, "fr", "EN", 14},           {30, "en", "RU", 30},
      {10, "ru", "EN", 10},                     {43, "es", "ES", 43},
      {34, "de", "ES", 34},                     {7, "en", "EN", 7},
  };
  LocalizationManager& manager = Start("en");
  for (const LanguageCase& c : cases) {
    // A number left by the previous row would override this row's device language.
    world.settings->DeleteAll();
    if (c.stored) world.settings->SetInt("lang", *c.stored);
    world.application.SetLanguageOverride(c.device);
    EXPECT_EQ(manager.GetAndroidLang(), c.code) << c.device;
    std::optional<int> after = world.settings->HasKey("lang") ? std::optional<int>(world.settings->GetInt("lang")) : std::nullopt;
    EXPECT_EQ(after, c.storedAfter) << c.device;
  }
}

TEST_F(LocalizationManagerTest, DeviceGermanLoadsGermanAndStoresItOnDisk) {
  LocalizationManager& manager = Start("de");
  manager.LoadLocalizedText();
  WaitReady(manager);
  EXPECT_EQ(manager.GetLocalizedValue("play"), "Spielen");
  // Choosing German from the device stores nothing by itself, as the table above shows, so the 15
  // comes from the completed load.
  EXPECT_EQ(StoredLangOnDisk(), 15);
  EXPECT_FALSE(world.settings->HasUnsavedChanges());
}

TEST_F(LocalizationManagerTest, UnsupportedDeviceLanguageGivesEnglishAndEndsStoredAsEnglish) {
  LocalizationManager& manager = Start("fr");
  manager.LoadLocalizedText();
  // The fallback number is on disk before any frame has run. Once the load ends, it is replaced by
  // 10.
  EXPECT_EQ(StoredLangOnDisk(), 14);
  WaitReady(manager);
  EXPECT_EQ(manager.GetLocalizedValue("play"), "Play");
  EXPECT_EQ(StoredLangOnDisk(), 10);
}

TEST_F(LocalizationManagerTest, MissingKeyAnswersTheMissingTextString) {
  LocalizationManager& manager = Start("en");
  // Before any load the table is empty, and the answer is the same as for an unknown key.
  EXPECT_EQ(manager.GetLocalizedValue("play"), "Localized text not found");
  manager.LoadLocalizedText();
  WaitReady(manager);
  EXPECT_EQ(manager.GetLocalizedValue("no_such_key"), "Localized text not found");
  EXPECT_EQ(manager.GetLocalizedValue(""), "Localized text not found");
}

TEST_F(LocalizationManagerTest, ReadinessIsClearedFromTheSecondFrameOfALoadUntilItEnds) {
  LocalizationManager& manager = Start("en");
  manager.LoadLocalizedText();
  WaitReady(manager);
  // With delivery held back the load cannot finish, so the flag can be watched frame by frame.
  world.delivery->deliver = false;
  ASSERT_TRUE(manager.StartLocalizedProcess("RU"));
  EXPECT_TRUE(manager.isReady);
  world.Step();
  EXPECT_FALSE(manager.isReady);
  world.StepSeconds(0.5);
  EXPECT_FALSE(manager.isReady);
  world.delivery->deliver = true;
  WaitReady(manager);
  EXPECT_EQ(manager.GetLocalizedValue("play"), "Играть");
  // "back" was in the English table, so a load must replace the old texts rather than add to them.
  EXPECT_EQ(manager.GetLocalizedValue("back"), "Localized text not found");
  EXPECT_EQ(StoredLangOnDisk(), 30);
}

TEST_F(LocalizationManagerTest, FileThatCannotBeUsedLeavesAnEmptyTableAndStoresNothing) {
  engine::SetLogToStderr(false);
  // The null pointer stands for a missing file. The cast is needed because all elements of the
  // list must have one type.
  for (const char* content : {static_cast<const char*>(nullptr), "{\"items\": [", "[1, 2]"}) {
    if (content) world.WriteLanguage("DE", content);
    else world.assets.Remove("StreamingAssets/DE.json");
    // The empty settings are saved as well, so that the check on disk cannot find a number from
    // earlier.
    world.settings->DeleteAll();
    (void)world.settings->Save();
    // The first pass starts the scene; later passes reuse the same manager, with the device
    // language still German.
    LocalizationManager& manager = LocalizationManager::instance ? *LocalizationManager::instance : Start("de");
    manager.LoadLocalizedText();
    // A failed load ends as ready too, so code waiting for the texts is not held up for good.
    WaitReady(manager);
    EXPECT_TRUE(manager.localizedText.empty()) << (content ? content : "missing");
    EXPECT_EQ(manager.GetLocalizedValue("play"), "Localized text not found");
    EXPECT_EQ(StoredLangOnDisk(), std::nullopt);
  }
}

TEST_F(LocalizationManagerTest, KeyWrittenTwiceKeepsItsFirstText) {
  engine::SetLogToStderr(false);
  world.WriteLanguage("EN", R"({"items": [{"key": "play", "value": "Play"}, {"key": "play", "value": "Again"}]})");
  LocalizationManager& manager = Start("en");
  manager.LoadLocalizedText();
  WaitReady(manager);
  EXPECT_EQ(manager.GetLocalizedValue("play"), "Play");
}

TEST_F(LocalizationManagerTest, OnlyTheFiveLanguageCodesStartALoad) {
  engine::SetLogToStderr(false);
  LocalizationManager& manager = Start("en");
  manager.LoadLocalizedText();
  WaitReady(manager);
  // Wrong case, unknown codes, paths, a file extension and a trailing blank: the code must match
  // exactly.
  for (const char* code : {"en", "FR", "../EN", "EN.json", "", "EN/../RU", "/etc/passwd", "RU "}) {
    EXPECT_FALSE(manager.StartLocalizedProcess(code)) << code;
    // A load clears isReady by its second frame, so the flag still being set after two frames
    // shows that none began.
    world.Step(2);
    EXPECT_TRUE(manager.isReady) << code;
    EXPECT_EQ(manager.GetLocalizedValue("play"), "Play") << code;
  }
  for (const char* code : {"EN", "RU", "DE", "ES", "PT"}) EXPECT_TRUE(LocalizationManager::IsLanguageCode(code));
}

TEST_F(LocalizationManagerTest, NewerLoadReplacesOneStillRunningWithoutMixingLanguages) {
  LocalizationManager& manager = Start("en");
  manager.LoadLocalizedText();
  WaitReady(manager);
  // Both files are read and delivered together.
  world.delivery->deliver = false;
  ASSERT_TRUE(manager.StartLocalizedProcess("DE"));
  // Two frames let the German load get under way before the Russian one replaces it.
  world.Step(2);
  ASSERT_TRUE(manager.StartLocalizedProcess("RU"));
  world.Step(2);
  world.delivery->deliver = true;
  WaitReady(manager);
  // Extra time in which a German load that was still alive could overwrite the Russian texts.
  world.StepSeconds(0.2);
  EXPECT_EQ(manager.GetLocalizedValue("play"), "Играть");
  EXPECT_EQ(manager.GetLocalizedValue("only_de"), "Localized text not found");
  EXPECT_EQ(StoredLangOnDisk(), 30);
}

TEST_F(LocalizationManagerTest, FirstInstanceServesTheWholeRunAndLaterOnesRemoveThemselves) {
  LocalizationManager& first = Start("en");
  first.LoadLocalizedText();
  WaitReady(first);
  engine::Ref<LocalizationManager> firstRef(&first);
  // The scene holding a manager is loaded again: its new manager goes, the first stays.
  ASSERT_TRUE(world.scenes->LoadScene("MainMenu"));
  // By now the reloaded scene's manager has come and gone, while the first one has outlived the
  // scene that created it.
  world.Step(2);
  ASSERT_TRUE(firstRef);
  EXPECT_EQ(LocalizationManager::instance, &first);
  // Finding the first manager's object under this name shows that the newcomer removed its whole
  // object.
  EXPECT_EQ(world.engine->FindObject("Texts"), &first.GetSceneObject());
  EXPECT_EQ(first.GetLocalizedValue("play"), "Play");
  world.engine->Destroy(&first.GetSceneObject());
  world.Step();
  // The static pointer must be cleared on destruction, or the next user would reach a dead manager
  // through it.
  EXPECT_EQ(LocalizationManager::instance, nullptr);
}

}  // namespace
