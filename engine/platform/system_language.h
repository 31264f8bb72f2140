#pragma once
// The device language as the game's fixed language numbers (stored under the "lang" setting,
// so the numbers never change).
#include <optional>
#include <string_view>

namespace engine {

enum class SystemLanguage : int {
  Afrikaans = 0, Arabic = 1, Basque = 2, Belarusian = 3, Bulgarian = 4, Catalan = 5, Chinese = 6,
  Czech = 7, Danish = 8, Dutch = 9, English = 10, Estonian = 11, Faroese = 12, Finnish = 13,
  French = 14, German = 15, Greek = 16, Hebrew = 17, Hungarian = 18, Icelandic = 19, Indonesian = 20,
  Italian = 21, Japanese = 22, Korean = 23, Latvian = 24, Lithuanian = 25, Norwegian = 26,
  Polish = 27, Portuguese = 28, Romanian = 29, Russian = 30, SerboCroatian = 31, Slovak = 32,
  Slovenian = 33, Spanish = 34, Swedish = 35, Thai = 36, Turkish = 37, Ukrainian = 38,
  Vietnamese = 39, ChineseSimplified = 40, ChineseTraditional = 41, Hindi = 42, Unknown = 43,
};

// The language of a POSIX locale name, "language[_TERRITORY][.codeset][@modifier]":
// "de_DE.UTF-8" -> German, "pt_BR" -> Portuguese, "zh_CN" -> ChineseSimplified,
// "zh_TW" -> ChineseTraditional, "sr_RS@latin" -> SerboCroatian. "C", "POSIX", "C.UTF-8",
// the empty string and languages outside the table are Unknown: they name no human language,
// so the game falls back to its own default rather than assuming English.
SystemLanguage LanguageFromLocale(std::string_view locale);

// The language of a --lang code, case-insensitive: an ISO 639-1 code of the table ("EN", "ru",
// "De", "pt", "zh"...), optionally with a region ("pt-BR", "zh_TW", "zh-Hant"). nullopt when the
// code names no language of the table.
std::optional<SystemLanguage> LanguageFromCode(std::string_view code);

// The device language from the process environment: the first non-empty of LC_ALL,
// LC_MESSAGES, LANG, through LanguageFromLocale; Unknown when all are empty or unset.
SystemLanguage LanguageFromEnvironment();

// English name, e.g. "German", "Chinese (Simplified)", "unknown".
std::string_view LanguageName(SystemLanguage language);

}  // namespace engine
