/*
 * Loads the texts of one language at a time in a routine: it empties the table, reads the file,
 * fills the table and stores the language. isReady is false from the emptying until the load ends,
 * and other code waits on it. Both public ways to start a load stop the running routine first.
 * CodeOfNumber and SaveLang translate between the stored number and the language code, so a new
 * language must be added to both and to IsLanguageCode.
 */
#include "localization/localization_manager.h"

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/platform/stored_settings.h"
#include "engine/platform/streaming_asset_request.h"
#include "localization/localization_data.h"

void LocalizationManager::Register(engine::ComponentRegistry& registry) {
  registry.Add<LocalizationManager>("LocalizationManager")
      .State("isReady", &LocalizationManager::isReady)
      .State("_defaultLang", &LocalizationManager::_defaultLang)
      .State("_isChangedLang", &LocalizationManager::_isChangedLang)
      .Getter("LangFileExtension", [](const LocalizationManager& m) { return engine::Value(m.LangFileExtension); })
      .Getter("missingTextString", [](const LocalizationManager& m) { return engine::Value(m.missingTextString); })
      .Getter("localizedTextCount", [](const LocalizationManager& m) {
        return engine::Value(static_cast<double>(m.localizedText.size()));
      })
      .Method("LoadLocalizedText", static_cast<void (LocalizationManager::*)()>(&LocalizationManager::LoadLocalizedText))
      .Method("StartLocalizedProcess", &LocalizationManager::StartLocalizedProcess)
      .Method("SaveLang", static_cast<void (LocalizationManager::*)()>(&LocalizationManager::SaveLang));
}

bool LocalizationManager::IsLanguageCode(std::string_view code) {
  return code == EN || code == RU || code == DE || code == ES || code == PT;
}

void LocalizationManager::OnCreate() {
  // A second instance leaves the pointer alone, and the test in OnDestroy keeps its removal from
  // clearing the first one's entry.
  if (instance && instance != this) {
    GetSceneObject().GetEngine().Destroy(&GetSceneObject());
    return;
  }
  instance = this;
  GetSceneObject().GetEngine().DontDestroyOnLoad(&GetSceneObject());
}

void LocalizationManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void LocalizationManager::LoadLocalizedText() {
  InitLanguage();
  StopRoutine(_loadRoutine);
  _loadRoutine = StartRoutine(LoadLocalizedText(_defaultLang));
}

bool LocalizationManager::StartLocalizedProcess(const std::string& filename) {
  if (!IsLanguageCode(filename)) {
    engine::LogError("StartLocalizedProcess: '" + filename + "' is not a language code (EN, RU, DE, ES, PT); refused");
    return false;
  }
  // Two loads filling one table would mix their languages: the newer one wins.
  StopRoutine(_loadRoutine);
  _loadRoutine = StartRoutine(LoadLocalizedText(filename));
  return true;
}

void LocalizationManager::InitLanguage() { _defaultLang = GetAndroidLang(); }

// An empty result means that the number has no language file; GetAndroidLang relies on this to
// fall back to English.
std::string LocalizationManager::CodeOfNumber(int number) {
  switch (number) {
    case ENGLISH_NUMBER: return std::string(EN);
    case GERMAN_NUMBER: return std::string(DE);
    case PORTUGUESE_NUMBER: return std::string(PT);
    case RUSSIAN_NUMBER: return std::string(RU);
    case SPANISH_NUMBER: return std::string(ES);
    default: return {};
  }
}

std::string LocalizationManager::GetAndroidLang() {
  int number = engine::StoredSettings::Current().GetInt(LANG, UNKNOWN_NUMBER);
  // With 43 stored or nothing stored, a device number of 34 gives "ES". A stored 30 gives "RU"
  // whatever the device says.
  if (number == UNKNOWN_NUMBER) number = static_cast<int>(engine::Application::Current().SystemLanguage());
  std::string code = CodeOfNumber(number);
  if (!code.empty()) return code;
  // A language without a file of its own is kept as it is, so the device language is not asked
  // again; its texts are the English ones.
  StoreLanguageNumber(number);
  return std::string(EN);
}

std::string LocalizationManager::GetLang() { return GetAndroidLang(); }

std::string LocalizationManager::GetWebGlLang() const { return std::string(RU); }

void LocalizationManager::SaveLang(const std::string& lang) {
  int number = ENGLISH_NUMBER;
  if (lang == RU) number = RUSSIAN_NUMBER;
  else if (lang == DE) number = GERMAN_NUMBER;
  else if (lang == ES) number = SPANISH_NUMBER;
  else if (lang == PT) number = PORTUGUESE_NUMBER;
  StoreLanguageNumber(number);
}

void LocalizationManager::SaveLang() {
  if (!_isChangedLang) return;
  // After a failed write the flag stays set, so a later call tries again.
  if (engine::StoredSettings::Current().Save().Ok()) _isChangedLang = false;
}

// Changes the value in the store only; it reaches the disk with the next successful SaveLang.
void LocalizationManager::SetSettingLang(const std::string& name, int savedSetting) {
  engine::StoredSettings::Current().SetInt(name, savedSetting);
  _isChangedLang = true;
}

void LocalizationManager::StoreLanguageNumber(int number) {
  engine::StoredSettings::Current().SetInt(LANG, number);
  _isChangedLang = true;
  // Written at once: a run that ends without a clean quit still keeps the language.
  SaveLang();
}

std::string LocalizationManager::GetLocalizedValue(std::string_view key) const {
  // The map's std::less<> comparator lets a string_view be looked up without building a
  // std::string.
  auto it = localizedText.find(key);
  return it == localizedText.end() ? missingTextString : it->second;
}

bool LocalizationManager::FillTable(const std::string& text, const std::string& fileName) {
  std::vector<std::string> problems;
  std::optional<LocalizationData> data = LocalizationData::Read(text, fileName, problems);
  // Logged even when the file is usable, since single items may have been left out.
  for (const std::string& problem : problems) engine::LogError(problem);
  if (!data) {
    engine::LogError(fileName + " is not a usable language file; every text reads \"" + missingTextString + "\"");
    return false;
  }
  for (const LocalizationItem& item : data->items) {
    // emplace does not overwrite an existing key, which is what keeps the first text.
    if (!localizedText.emplace(item.key, item.value).second) {
      engine::LogWarning(fileName + ": key '" + item.key + "' is written more than once; the first text is kept");
    }
  }
  return true;
}

// The name is taken by value because the routine goes on after its caller has returned, when a
// reference could point to a destroyed string.
engine::Routine LocalizationManager::LoadLocalizedText(std::string fileName) {
  co_await engine::WaitNextFrame();
  isReady = false;
  // From here until the table is filled, every lookup gives missingTextString.
  localizedText = {};
  if (!IsLanguageCode(fileName)) {
    engine::LogError("no language file for '" + fileName + "'; every text reads \"" + missingTextString + "\"");
    isReady = true;
    co_return;
  }
  // For "DE" and the default extension the path is "DE.json".
  const std::string path = fileName + "." + LangFileExtension;
  engine::StreamingAssetRequest request = engine::StreamingAssetRequest::Start(path);
  while (!request.IsDone()) co_await engine::WaitNextFrame();
  if (request.Error().empty()) {
    // The language is stored only after its file proved usable, so a failed load leaves the stored
    // choice as it was.
    if (FillTable(request.Text(), path)) SaveLang(fileName);
  } else {
    engine::LogError("the texts could not be read: " + request.Error());
  }
  // Set after a failure as well; otherwise LanguageChangeWaiting would never get past its second
  // loop.
  isReady = true;
}
