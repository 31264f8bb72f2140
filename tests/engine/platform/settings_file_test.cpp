#include "engine/platform/settings_file.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>

#include "engine/platform/crc32.h"

namespace engine {
namespace {

constexpr std::string_view HEADER = "# Velka's House settings, format 1\n";

// `body` (header and entry lines) with its correct checksum line, to reach the entry parser.
std::string WithChecksum(const std::string& body) {
  char line[32];
  std::snprintf(line, sizeof line, "# crc32 %08x\n", Crc32(body));
  return body + line;
}

TEST(Crc32, MatchesTheStandardCheckValue) {
  EXPECT_EQ(Crc32("123456789"), 0xCBF43926u);
  EXPECT_EQ(Crc32(""), 0u);
}

TEST(SettingsFile, IsWrittenAsSortedReadableLinesWithAChecksumLast) {
  // Pinned bytes: a change here breaks every player's existing settings file.
  std::string expected =
      "# Velka's House settings, format 1\n"
      "Ad=0\n"
      "difficulty=2\n"
      "lang=10\n"
      "# crc32 69519147\n";
  EXPECT_EQ(FormatSettingsFile({{"lang", 10}, {"difficulty", 2}, {"Ad", 0}}), expected);
  SettingsFileParse parsed = ParseSettingsFile(expected);
  ASSERT_TRUE(parsed.Ok()) << parsed.Error;
  EXPECT_EQ(parsed.Values, (SettingsValues{{"Ad", 0}, {"difficulty", 2}, {"lang", 10}}));
}

TEST(SettingsFile, RoundTripsAnyKeysAndTheFullIntegerRange) {
  const SettingsValues cases[] = {
      {},
      {{"lang", 10}, {"Ad", 0}, {"difficulty", -1}, {"video.width", 1920}, {"video.fullscreen", 1}},
      {{"min", INT32_MIN}, {"max", INT32_MAX}, {"zero", 0}},
      {{"", 7}, {"with space", 1}, {"a=b", 2}, {"100%", 3}, {"#comment", 4}, {"line\nbreak", 5}},
      {{std::string("nul\0byte", 8), 6}, {"\xd0\xaf\xd0\xb7\xd1\x8b\xd0\xba", 30}, {"tab\there", 8}, {"\r", 9}},
      {{"Lang", 1}, {"lang", 2}, {"LANG", 3}},
  };
  for (const SettingsValues& values : cases) {
    std::string bytes = FormatSettingsFile(values);
    SettingsFileParse parsed = ParseSettingsFile(bytes);
    EXPECT_TRUE(parsed.Ok()) << parsed.Error << "\n" << bytes;
    EXPECT_EQ(parsed.Values, values) << bytes;
    // One entry per line, so an escaped key can never split or fake a line.
    size_t lines = 0;
    for (char c : bytes) lines += c == '\n';
    EXPECT_EQ(lines, values.size() + 2) << bytes;
  }
}

TEST(SettingsFile, DetectsEveryTruncationAndEverySingleBitFlip) {
  std::string good = FormatSettingsFile({{"Ad", 1}, {"difficulty", 2}, {"lang", 30}, {"video.height", 1080}});
  for (size_t length = 0; length < good.size(); ++length) {
    EXPECT_FALSE(ParseSettingsFile(good.substr(0, length)).Ok()) << "truncated to " << length << " bytes";
  }
  for (size_t byte = 0; byte < good.size(); ++byte) {
    for (int bit = 0; bit < 8; ++bit) {
      std::string flipped = good;
      flipped[byte] = static_cast<char>(flipped[byte] ^ (1 << bit));
      EXPECT_FALSE(ParseSettingsFile(flipped).Ok()) << "bit " << bit << " of byte " << byte << " flipped";
    }
  }
}

TEST(SettingsFile, RejectsDamagedFilesWithAReadableReason) {
  std::string good = FormatSettingsFile({{"lang", 10}});
  struct Case {
    const char* Name;
    std::string Bytes;
    const char* Reason;
  };
  const Case cases[] = {
      {"empty", "", "empty"},
      {"zero-filled", std::string(good.size(), '\0'), "header"},
      {"other file", "[Settings]\nlang=10\n", "header"},
      {"header only", std::string(HEADER), "checksum line"},
      {"no final line break", good.substr(0, good.size() - 1), "line break"},
      {"checksum missing", std::string(HEADER) + "lang=10\n", "last line"},
      {"edited value", std::string(HEADER) + "lang=30\n" + good.substr(good.rfind("# crc32")), "checksum mismatch"},
      {"text after the checksum", good + "lang=30\n", "last line"},
      {"Windows line ends", WithChecksum("# Velka's House settings, format 1\r\nlang=10\r\n"), "header"},
      {"newer format", WithChecksum("# Velka's House settings, format 2\nlang=10\n"), "header"},
      {"oversized", std::string(HEADER) + std::string(SETTINGS_FILE_MAX_BYTES, 'x'), "limit"},
  };
  for (const Case& c : cases) {
    SettingsFileParse parsed = ParseSettingsFile(c.Bytes);
    EXPECT_FALSE(parsed.Ok()) << c.Name;
    EXPECT_TRUE(parsed.Values.empty()) << c.Name;
    EXPECT_NE(parsed.Error.find(c.Reason), std::string::npos) << c.Name << ": " << parsed.Error;
  }
}

TEST(SettingsFile, RejectsBadEntriesEvenUnderAValidChecksum) {
  struct Case {
    std::string Lines;
    const char* Reason;
  };
  const Case cases[] = {
      {"lang\n", "line 2: no '='"},
      {"\n", "line 2: no '='"},
      {"lang=\n", "empty value"},
      {"lang=+5\n", "not a whole number"},
      {"lang=12a\n", "not a whole number"},
      {"lang= 5\n", "not a whole number"},
      {"lang=5 \n", "not a whole number"},
      {"lang=1.5\n", "not a whole number"},
      {"lang=2147483648\n", "32-bit range"},
      {"lang=-2147483649\n", "32-bit range"},
      {"lang=1\nAd=0\nlang=2\n", "line 4: the key appears twice"},
      {"a%zzb=1\n", "two hex digits"},
      {"ab%4=1\n", "two hex digits"},
      {"ab%=1\n", "two hex digits"},
      {"with space=1\n", "%XX"},
      {"a#b=1\n", "%XX"},
      {"tab\tkey=1\n", "%XX"},
      {"\x01=1\n", "%XX"},
      {"caf\xc3\xa9=1\n", "%XX"},
  };
  for (const Case& c : cases) {
    SettingsFileParse parsed = ParseSettingsFile(WithChecksum(std::string(HEADER) + c.Lines));
    EXPECT_FALSE(parsed.Ok()) << c.Lines;
    EXPECT_NE(parsed.Error.find(c.Reason), std::string::npos) << c.Lines << " -> " << parsed.Error;
  }
  // Hand-written escapes in either case and the limits of the range are fine.
  SettingsFileParse parsed =
      ParseSettingsFile(WithChecksum(std::string(HEADER) + "a%3db=-2147483648\nc%3Dd=2147483647\ne=007\n"));
  ASSERT_TRUE(parsed.Ok()) << parsed.Error;
  EXPECT_EQ(parsed.Values, (SettingsValues{{"a=b", INT32_MIN}, {"c=d", INT32_MAX}, {"e", 7}}));
}

}  // namespace
}  // namespace engine
