/*
 * Maps locale names and language codes to SystemLanguage values, and those values to English
 * names. Both parsers lower-case the text, split it at the first "_" or "-" and pass the two parts
 * to Lookup, which scans CODES. They differ in strictness: LanguageFromLocale drops a codeset or
 * modifier and yields Unknown on failure, while LanguageFromCode rejects such text with nullopt.
 * LanguageFromEnvironment picks one variable and hands it to the locale parser.
 */
#include "engine/platform/system_language.h"

#include <array>
#include <cstdlib>
#include <string>

namespace engine {
namespace {

struct LanguageCode {
  std::string_view Code;
  SystemLanguage Language;
};

// ISO 639-1 codes, plus the retired "iw"/"in" that old systems still report and the codes that
// the table folds together (Norwegian Bokmål/Nynorsk; Serbian, Croatian, Bosnian).
constexpr std::array<LanguageCode, 48> CODES{{
    {"af", SystemLanguage::Afrikaans}, {"ar", SystemLanguage::Arabic}, {"eu", SystemLanguage::Basque},
    {"be", SystemLanguage::Belarusian}, {"bg", SystemLanguage::Bulgarian}, {"ca", SystemLanguage::Catalan},
    {"zh", SystemLanguage::Chinese}, {"cs", SystemLanguage::Czech}, {"da", SystemLanguage::Danish},
    {"nl", SystemLanguage::Dutch}, {"en", SystemLanguage::English}, {"et", SystemLanguage::Estonian},
    {"fo", SystemLanguage::Faroese}, {"fi", SystemLanguage::Finnish}, {"fr", SystemLanguage::French},
    {"de", SystemLanguage::German}, {"el", SystemLanguage::Greek}, {"he", SystemLanguage::Hebrew},
    {"iw", SystemLanguage::Hebrew}, {"hu", SystemLanguage::Hungarian}, {"is", SystemLanguage::Icelandic},
    {"id", SystemLanguage::Indonesian}, {"in", SystemLanguage::Indonesian}, {"it", SystemLanguage::Italian},
    {"ja", SystemLanguage::Japanese}, {"ko", SystemLanguage::Korean}, {"lv", SystemLanguage::Latvian},
    {"lt", SystemLanguage::Lithuanian}, {"no", SystemLanguage::Norwegian}, {"nb", SystemLanguage::Norwegian},
    {"nn", SystemLanguage::Norwegian}, {"pl", SystemLanguage::Polish}, {"pt", SystemLanguage::Portuguese},
    {"ro", SystemLanguage::Romanian}, {"ru", SystemLanguage::Russian}, {"sh", SystemLanguage::SerboCroatian},
    {"sr", SystemLanguage::SerboCroatian}, {"hr", SystemLanguage::SerboCroatian},
    {"bs", SystemLanguage::SerboCroatian}, {"sk", SystemLanguage::Slovak}, {"sl", SystemLanguage::Slovenian},
    {"es", SystemLanguage::Spanish}, {"sv", SystemLanguage::Swedish}, {"th", SystemLanguage::Thai},
    {"tr", SystemLanguage::Turkish}, {"uk", SystemLanguage::Ukrainian}, {"vi", SystemLanguage::Vietnamese},
    {"hi", SystemLanguage::Hindi},
}};

// Indexed by the enum's number, so the order must follow SystemLanguage exactly: 40 is "Chinese
// (Simplified)". The last entry also serves numbers out of range.
constexpr std::array<std::string_view, 44> NAMES{
    "Afrikaans", "Arabic", "Basque", "Belarusian", "Bulgarian", "Catalan", "Chinese", "Czech", "Danish",
    "Dutch", "English", "Estonian", "Faroese", "Finnish", "French", "German", "Greek", "Hebrew",
    "Hungarian", "Icelandic", "Indonesian", "Italian", "Japanese", "Korean", "Latvian", "Lithuanian",
    "Norwegian", "Polish", "Portuguese", "Romanian", "Russian", "Serbo-Croatian", "Slovak", "Slovenian",
    "Spanish", "Swedish", "Thai", "Turkish", "Ukrainian", "Vietnamese", "Chinese (Simplified)",
    "Chinese (Traditional)", "Hindi", "unknown"};

// Changes ASCII letters only, so the result does not depend on the process locale.
std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// Simplified Chinese is written in mainland China and Singapore, Traditional in Taiwan, Hong
// Kong and Macau; a script tag settles it when present.
SystemLanguage ChineseVariant(const std::string& rest) {
  // Scripts match as a prefix, so "hans-sg" counts, while territories must match in full. In
  // "hant-cn" the script decides and the result is Traditional.
  if (rest.starts_with("hans") || rest == "cn" || rest == "sg") return SystemLanguage::ChineseSimplified;
  if (rest.starts_with("hant") || rest == "tw" || rest == "hk" || rest == "mo") {
    return SystemLanguage::ChineseTraditional;
  }
  return SystemLanguage::Chinese;
}

// `language` and `region` already lower case; region may be empty.
std::optional<SystemLanguage> Lookup(const std::string& language, const std::string& region) {
  for (const LanguageCode& entry : CODES) {
    if (entry.Code != language) continue;
    // Chinese is the one language whose region matters; elsewhere it is ignored, so "de_at" and
    // "de" both give German.
    if (entry.Language == SystemLanguage::Chinese) return ChineseVariant(region);
    return entry.Language;
  }
  return std::nullopt;
}

// Expects lower-case text; an empty string is refused.
bool IsLetters(const std::string& text) {
  for (char c : text) {
    if (c < 'a' || c > 'z') return false;
  }
  return !text.empty();
}

}  // namespace

SystemLanguage LanguageFromLocale(std::string_view locale) {
  // With no "." or "@" the search gives npos and substr keeps the whole text. "sr_RS@latin"
  // becomes "sr_rs", then language "sr" and region "rs".
  std::string text = Lower(locale.substr(0, locale.find_first_of(".@")));
  size_t separator = text.find_first_of("_-");
  std::string language = text.substr(0, separator);
  std::string region = separator == std::string::npos ? "" : text.substr(separator + 1);
  // Region variants such as "zh_TW" are settled by Lookup; "C" and "POSIX" fall through as unknown.
  if (language.size() < 2 || language.size() > 3 || !IsLetters(language)) return SystemLanguage::Unknown;
  // Three-letter codes get this far but end as Unknown, since CODES holds two-letter codes only.
  return Lookup(language, region).value_or(SystemLanguage::Unknown);
}

std::optional<SystemLanguage> LanguageFromCode(std::string_view code) {
  std::string text = Lower(code);
  size_t separator = text.find_first_of("_-");
  std::string language = text.substr(0, separator);
  std::string region = separator == std::string::npos ? "" : text.substr(separator + 1);
  if (!IsLetters(language)) return std::nullopt;
  // Punctuation other than separators is refused, so "pt-BR.UTF-8" gives nullopt. An empty region
  // passes: "pt-" is Portuguese.
  for (char c : region) {
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_')) return std::nullopt;
  }
  return Lookup(language, region);
}

SystemLanguage LanguageFromEnvironment() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    // The first non-empty variable decides even if it names no language: LC_ALL=C with
    // LANG=de_DE.UTF-8 gives Unknown, not German.
    if (value && value[0] != '\0') return LanguageFromLocale(value);
  }
  return SystemLanguage::Unknown;
}

std::string_view LanguageName(SystemLanguage language) {
  int index = static_cast<int>(language);
  // An int cast to the enum may hold any number, so -1 and 44 are caught here, while 43 reaches
  // "unknown" through the table.
  if (index < 0 || index >= static_cast<int>(NAMES.size())) return NAMES.back();
  return NAMES[static_cast<size_t>(index)];
}

}  // namespace engine
