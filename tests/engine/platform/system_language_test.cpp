/*
 * Checks how the player's language is found, from the parsing of single names up to the answer
 * Application gives. Locale names go through LanguageFromLocale, which answers Unknown when it
 * recognises nothing, while override codes go through the stricter LanguageFromCode, which returns
 * no value at all. The later tests add the choice between the three locale variables and the
 * override that outranks them. Those tests change the environment of the whole process, so each
 * holds a LocaleEnvironment for its duration.
 */
#include "engine/platform/system_language.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/platform/application.h"
#include "tests/engine/platform/log_capture.h"

namespace engine {
namespace {

// Sets locale variables for one test and puts the originals back.
class LocaleEnvironment {
 public:
  LocaleEnvironment() {
    for (int i = 0; i < 3; ++i) {
      const char* value = std::getenv(NAMES[i]);
      // Copied, because a later setenv may invalidate the pointer from getenv. An empty optional
      // records that the variable was unset, which is not the same as set to nothing.
      _saved[i] = value ? std::optional<std::string>(value) : std::nullopt;
    }
  }
  ~LocaleEnvironment() {
    // A variable that was unset at the start gets nullptr here and is unset again, not left behind
    // with an empty value.
    for (int i = 0; i < 3; ++i) Set(NAMES[i], _saved[i] ? _saved[i]->c_str() : nullptr);
  }
  // nullptr unsets.
  void Set(const char* lcAll, const char* lcMessages, const char* lang) {
    Set("LC_ALL", lcAll);
    Set("LC_MESSAGES", lcMessages);
    Set("LANG", lang);
  }

 private:
  static void Set(const char* name, const char* value) {
    if (value) ::setenv(name, value, 1);
    else ::unsetenv(name);
  }
  static constexpr const char* NAMES[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  // Slot i belongs to NAMES[i]; the constructor and destructor both rely on that pairing.
  std::optional<std::string> _saved[3];
};

TEST(SystemLanguage, EveryCodeOfTheTableGivesItsFixedNumber) {
  // The numbers are stored in players' settings, so each must stay what it is.
  const std::pair<const char*, int> table[] = {
      {"af", 0},  {"ar", 1},  {"eu", 2},  {"be", 3},  {"bg", 4},  {"ca", 5},  {"zh", 6},  {"cs", 7},
      {"da", 8},  {"nl", 9},  {"en", 10}, {"et", 11}, {"fo", 12}, {"fi", 13}, {"fr", 14}, {"de", 15},
      {"el", 16}, {"he", 17}, {"hu", 18}, {"is", 19}, {"id", 20}, {"it", 21}, {"ja", 22}, {"ko", 23},
      {"lv", 24}, {"lt", 25}, {"no", 26}, {"pl", 27}, {"pt", 28}, {"ro", 29}, {"ru", 30}, {"sh", 31},
      {"sk", 32}, {"sl", 33}, {"es", 34}, {"sv", 35}, {"th", 36}, {"tr", 37}, {"uk", 38}, {"vi", 39},
      {"zh_CN", 40}, {"zh_TW", 41}, {"hi", 42},
  };
  // Bare codes without a territory are valid locale names too: "zh" alone gives 6, while "zh_CN"
  // gives 40.
  for (const auto& [code, number] : table) {
    EXPECT_EQ(static_cast<int>(LanguageFromLocale(code)), number) << code;
  }
  // The table fills 0 to 42 without a gap, and Unknown follows directly. Renumbering would give
  // saved settings another meaning: a stored 30 has to stay Russian.
  EXPECT_EQ(static_cast<int>(SystemLanguage::Unknown), 43);
  EXPECT_EQ(LanguageName(SystemLanguage::ChineseSimplified), "Chinese (Simplified)");
  EXPECT_EQ(LanguageName(SystemLanguage::Unknown), "unknown");
}

TEST(SystemLanguage, LocaleNamesAreReadAsLanguageTerritoryCodesetModifier) {
  // The territory usually changes nothing, so de_DE and de_AT are both German. Chinese is the
  // exception: CN and SG give the simplified form, TW and HK the traditional one. Several codes
  // can share a language, as nb and nn do for Norwegian, hr and sr for Serbo-Croatian.
  const std::pair<const char*, SystemLanguage> cases[] = {
      {"de_DE.UTF-8", SystemLanguage::German},
      {"de_AT", SystemLanguage::German},
      {"en_US.UTF-8", SystemLanguage::English},
      {"ru_RU.KOI8-R", SystemLanguage::Russian},
      {"pt_BR.UTF-8", SystemLanguage::Portuguese},
      {"es_ES@euro", SystemLanguage::Spanish},
      {"de_DE.UTF-8@euro", SystemLanguage::German},
      {"DE_de", SystemLanguage::German},
      {"zh_CN.GB18030", SystemLanguage::ChineseSimplified},
      {"zh_SG", SystemLanguage::ChineseSimplified},
      {"zh_TW.Big5", SystemLanguage::ChineseTraditional},
      {"zh_HK.UTF-8", SystemLanguage::ChineseTraditional},
      {"sr_RS@latin", SystemLanguage::SerboCroatian},
      {"hr_HR.UTF-8", SystemLanguage::SerboCroatian},
      {"nb_NO.UTF-8", SystemLanguage::Norwegian},
      {"nn_NO", SystemLanguage::Norwegian},
      {"iw_IL", SystemLanguage::Hebrew},
      {"uk_UA.UTF-8", SystemLanguage::Ukrainian},
      // No human language named: not English, unknown.
      {"C", SystemLanguage::Unknown},
      {"C.UTF-8", SystemLanguage::Unknown},
      {"POSIX", SystemLanguage::Unknown},
      {"", SystemLanguage::Unknown},
      {"fil_PH", SystemLanguage::Unknown},
      {"xx_YY", SystemLanguage::Unknown},
      {"e", SystemLanguage::Unknown},
      {"../de", SystemLanguage::Unknown},
      {"d3_DE", SystemLanguage::Unknown},
  };
  // The language part has to match as a whole: "fil_PH" must not be cut down to "fi", which would
  // give Finnish.
  for (const auto& [locale, expected] : cases) {
    EXPECT_EQ(LanguageFromLocale(locale), expected) << '"' << locale << '"';
  }
}

TEST(SystemLanguage, OverrideCodesAreCaseInsensitiveAndUnknownOnesAreRefused) {
  // Codes may use a hyphen or an underscore, and Chinese may be given by script as well as by
  // territory: zh-Hant and zh_TW lead to the same value.
  const std::pair<const char*, SystemLanguage> accepted[] = {
      {"EN", SystemLanguage::English},        {"RU", SystemLanguage::Russian},
      {"DE", SystemLanguage::German},         {"ES", SystemLanguage::Spanish},
      {"PT", SystemLanguage::Portuguese},     {"pt-BR", SystemLanguage::Portuguese},
      {"fr", SystemLanguage::French},         {"Ja", SystemLanguage::Japanese},
      {"zh", SystemLanguage::Chinese},        {"zh-Hans", SystemLanguage::ChineseSimplified},
      {"ZH-HANT", SystemLanguage::ChineseTraditional}, {"zh_TW", SystemLanguage::ChineseTraditional},
  };
  for (const auto& [code, expected] : accepted) {
    EXPECT_EQ(LanguageFromCode(code), expected) << code;
  }
  // Stricter than the locale parser: "de_DE.UTF-8" is German there but refused here, and a leading
  // space is not trimmed. Having no value, instead of Unknown, lets a caller tell a bad code from
  // a language.
  for (const char* refused : {"", "xx", "english", "e", "C", "POSIX", "de!", "de_DE.UTF-8", " de"}) {
    EXPECT_EQ(LanguageFromCode(refused), std::nullopt) << '"' << refused << '"';
  }
}

TEST(SystemLanguage, TheFirstNonEmptyLocaleVariableDecides) {
  LocaleEnvironment environment;
  struct Case {
    const char* LcAll;
    const char* LcMessages;
    const char* Lang;
    SystemLanguage Expected;
  };
  // Where several variables are set they name different languages, so the answer shows which one
  // won: Russian can only come from LC_ALL in the first row, and German only from LC_MESSAGES in
  // the second, where LC_ALL is unset.
  const Case cases[] = {
      {"ru_RU.UTF-8", "de_DE.UTF-8", "es_ES.UTF-8", SystemLanguage::Russian},
      {nullptr, "de_DE.UTF-8", "es_ES.UTF-8", SystemLanguage::German},
      {"", "", "es_ES.UTF-8", SystemLanguage::Spanish},
      {nullptr, nullptr, "pt_BR.UTF-8", SystemLanguage::Portuguese},
      // LC_ALL=C is set, so it rules: the locale names no language.
      {"C", nullptr, "de_DE.UTF-8", SystemLanguage::Unknown},
      {nullptr, nullptr, nullptr, SystemLanguage::Unknown},
      {"", "", "", SystemLanguage::Unknown},
  };
  for (const Case& c : cases) {
    // Sets or unsets all three variables each time, so nothing carries over from the previous row.
    environment.Set(c.LcAll, c.LcMessages, c.Lang);
    EXPECT_EQ(LanguageFromEnvironment(), c.Expected)
        << (c.LcAll ? c.LcAll : "-") << " " << (c.LcMessages ? c.LcMessages : "-") << " " << (c.Lang ? c.Lang : "-");
  }
}

TEST(SystemLanguage, TheLangOverrideWinsOverTheLocaleUntilCleared) {
  LocaleEnvironment environment;
  // Done before the Application exists, so the test holds whether the locale is read at
  // construction or at each call. Unsetting the other two leaves LANG to decide.
  environment.Set(nullptr, nullptr, "de_DE.UTF-8");
  test::LogCapture log;
  Application application;
  EXPECT_EQ(application.SystemLanguage(), SystemLanguage::German);

  EXPECT_TRUE(application.SetLanguageOverride("RU"));
  EXPECT_EQ(application.SystemLanguage(), SystemLanguage::Russian);
  // A refused code returns false and logs a warning with the text given, and the Russian override
  // set before stays in force.
  EXPECT_FALSE(application.SetLanguageOverride("klingon"));
  EXPECT_TRUE(log.Has("WARN", {"klingon"}));
  EXPECT_EQ(application.SystemLanguage(), SystemLanguage::Russian);

  EXPECT_TRUE(application.SetLanguageOverride(""));
  // With the override gone the locale decides again, and LANG still says German.
  EXPECT_EQ(application.SystemLanguage(), SystemLanguage::German);
}

}  // namespace
}  // namespace engine
