#pragma once
// LocalizationManager: the single text service. It determines the language (the stored choice,
// else the device language), loads that language's file from the streaming assets, answers
// lookups by key and records the language in the stored settings. The instance of the first
// scene is kept across scene loads and serves the whole run; any later one removes itself.
#include <map>
#include <string>
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/component_registry.h"

class LocalizationManager : public engine::Behaviour {
 public:
  static void Register(engine::ComponentRegistry& registry);

  // The live instance; null before the first scene created it and after it was destroyed.
  static inline LocalizationManager* instance = nullptr;

  // Stored-settings key of the language.
  static constexpr std::string_view LANG = "lang";
  // The language codes; a code is also the name of that language's file without extension.
  static constexpr std::string_view EN = "EN";
  static constexpr std::string_view RU = "RU";
  static constexpr std::string_view DE = "DE";
  static constexpr std::string_view ES = "ES";
  static constexpr std::string_view PT = "PT";
  // The system-language numbers stored under "lang" for the five languages; 43 means that no
  // language is stored and the device language is taken.
  static constexpr int ENGLISH_NUMBER = 10;
  static constexpr int GERMAN_NUMBER = 15;
  static constexpr int PORTUGUESE_NUMBER = 28;
  static constexpr int RUSSIAN_NUMBER = 30;
  static constexpr int SPANISH_NUMBER = 34;
  static constexpr int UNKNOWN_NUMBER = 43;

  // One of the five codes, exactly as written ("EN", not "en").
  static bool IsLanguageCode(std::string_view code);

  void OnCreate() override;
  void OnDestroy() override;

  // Determines the language and starts loading its texts.
  void LoadLocalizedText();
  // Starts loading the texts of `filename`, which must be one of the five codes; anything else is
  // refused with a log line (false). A load that is still running is abandoned for the new one.
  bool StartLocalizedProcess(const std::string& filename);
  void InitLanguage();
  // The code of the stored language ("lang"), or of the device language while none is stored.
  // A number with no file of its own is stored unchanged and gives "EN".
  std::string GetAndroidLang();
  std::string GetLang();
  std::string GetWebGlLang() const;
  // Stores the number of `lang` under "lang" ("RU" 30, "DE" 15, "ES" 34, "PT" 28, anything else
  // 10) and writes the stored settings to disk at once.
  void SaveLang(const std::string& lang);
  // Writes the stored settings to disk when a value was stored and not yet written.
  void SaveLang();
  void SetSettingLang(const std::string& name, int savedSetting);
  // The text of `key` in the current language, or missingTextString.
  std::string GetLocalizedValue(std::string_view key) const;
  bool GetIsReady() const { return isReady; }

  std::string LangFileExtension = "json";
  // The table of the current language; a new empty one is made each time a load starts.
  std::map<std::string, std::string, std::less<>> localizedText;
  // The last load has ended, whether it succeeded or not.
  bool isReady = false;
  std::string missingTextString = "Localized text not found";

 private:
  engine::Routine LoadLocalizedText(std::string fileName);
  // Fills the table from a language file's text; false when the file is unusable.
  bool FillTable(const std::string& text, const std::string& fileName);
  // Stores a language number and writes the store to disk at once.
  void StoreLanguageNumber(int number);
  static std::string CodeOfNumber(int number);

  std::string _defaultLang;
  bool _isChangedLang = false;
  engine::RoutineHandle _loadRoutine;
};
