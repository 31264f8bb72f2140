/*
 * Converts settings between a map and checksummed text. FormatSettingsFile writes the header, the
 * encoded entries and a CRC over all of that; ParseSettingsFile checks size, header, final line
 * break and checksum before it reads an entry. The key and value helpers report problems as text,
 * with empty meaning success, and the parser adds the line number. Any fault discards the entries
 * read so far.
 */
#include "engine/platform/settings_file.h"

#include <charconv>
#include <cstdio>

#include "engine/platform/crc32.h"

namespace engine {
namespace {

constexpr std::string_view HEADER = "# Velka's House settings, format 1\n";
constexpr std::string_view CHECKSUM_PREFIX = "# crc32 ";
constexpr size_t CHECKSUM_DIGITS = 8;
// Lower case, and the parser compares checksums as text, so a checksum written in upper case does
// not match.
constexpr char HEX[] = "0123456789abcdef";

bool IsPlainKeyByte(unsigned char c) { return c > 0x20 && c < 0x7F && c != '%' && c != '=' && c != '#'; }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The loop variable is unsigned so that bytes from 0x80 up shift to a digit index of 0 to 15. The
// key "a b" becomes "a%20b".
void AppendEncodedKey(std::string& out, std::string_view key) {
  for (unsigned char c : key) {
    if (IsPlainKeyByte(c)) {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      out.push_back("0123456789ABCDEF"[c >> 4]);
      out.push_back("0123456789ABCDEF"[c & 0xF]);
    }
  }
}

// Empty error on success.
std::string DecodeKey(std::string_view encoded, std::string& key) {
  key.clear();
  for (size_t i = 0; i < encoded.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(encoded[i]);
    if (c == '%') {
      if (i + 2 >= encoded.size()) return "'%' not followed by two hex digits";
      int high = HexValue(encoded[i + 1]);
      int low = HexValue(encoded[i + 2]);
      if (high < 0 || low < 0) return "'%' not followed by two hex digits";
      // "%41" gives 4 * 16 + 1 = 65, the letter 'A'. Plain bytes may be escaped too, so different
      // spellings can decode to one key.
      key.push_back(static_cast<char>(high * 16 + low));
      i += 2;
    } else if (IsPlainKeyByte(c)) {
      key.push_back(static_cast<char>(c));
    } else {
      return "key has a byte that must be written as %XX";
    }
  }
  return {};
}

std::string DecodeValue(std::string_view text, int32_t& value) {
  if (text.empty()) return "empty value";
  if (text.front() == '+') return "value '" + std::string(text) + "' is not a whole number";
  // from_chars stops at the first byte that does not fit, so "12x" parses as 12 and is caught by
  // the end test below. 2147483648 is one too large and is reported as out of range.
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error == std::errc::result_out_of_range) return "value " + std::string(text) + " is outside the 32-bit range";
  if (error != std::errc() || end != text.data() + text.size()) {
    return "value '" + std::string(text) + "' is not a whole number";
  }
  return {};
}

std::string LineError(size_t line, const std::string& problem) {
  return "line " + std::to_string(line) + ": " + problem;
}

// Fills from the right, lowest four bits first, so the result is always 8 digits: 0x1a2b3c4d puts
// 'd' at index 7 and '1' at index 0, and 1 gives "00000001".
std::string Hex8(uint32_t v) {
  std::string out(CHECKSUM_DIGITS, '0');
  for (size_t i = 0; i < CHECKSUM_DIGITS; ++i) out[CHECKSUM_DIGITS - 1 - i] = HEX[(v >> (4 * i)) & 0xF];
  return out;
}

SettingsFileParse Fail(std::string error) { return SettingsFileParse{{}, std::move(error)}; }

}  // namespace

SettingsFileParse ParseSettingsFile(std::string_view bytes) {
  if (bytes.empty()) return Fail("the file is empty");
  if (bytes.size() > SETTINGS_FILE_MAX_BYTES) {
    return Fail("the file is " + std::to_string(bytes.size()) + " bytes, over the " +
                std::to_string(SETTINGS_FILE_MAX_BYTES) + "-byte limit");
  }
  if (bytes.substr(0, HEADER.size()) != HEADER) {
    return Fail("line 1: not the header \"" + std::string(HEADER.substr(0, HEADER.size() - 1)) + "\"");
  }
  if (bytes.back() != '\n') return Fail("the file does not end with a line break (truncated)");

  // The checksum line is the last one; everything before it is what it covers.
  size_t lastStart = bytes.find_last_of('\n', bytes.size() - 2) + 1;
  // With the header alone the search finds no earlier line break, and npos + 1 wraps to 0, which
  // lands here. A checksum line directly after the header is valid and means no settings.
  if (lastStart < HEADER.size()) return Fail("no checksum line (truncated)");
  std::string_view body = bytes.substr(0, lastStart);
  // Leaves out the final line break.
  std::string_view checksumLine = bytes.substr(lastStart, bytes.size() - 1 - lastStart);
  if (checksumLine.substr(0, CHECKSUM_PREFIX.size()) != CHECKSUM_PREFIX ||
      checksumLine.size() != CHECKSUM_PREFIX.size() + CHECKSUM_DIGITS) {
    return Fail("the last line is not \"" + std::string(CHECKSUM_PREFIX) + "<8 hex digits>\" (truncated or edited)");
  }
  std::string_view stated = checksumLine.substr(CHECKSUM_PREFIX.size());
  std::string actual = Hex8(Crc32(body));
  if (stated != actual) {
    return Fail("checksum mismatch: the file says " + std::string(stated) + ", its contents give " + actual);
  }

  SettingsFileParse result;
  std::string key;
  size_t lineNumber = 1;
  for (size_t pos = HEADER.size(); pos < body.size();) {
    ++lineNumber;
    // Always found, because the body ends just after a line break.
    size_t end = body.find('\n', pos);
    std::string_view line = body.substr(pos, end - pos);
    pos = end + 1;
    // The first '=' is the separator, since one inside a key is written as %3D. A second one lands
    // in the value and fails there as not a number.
    size_t equals = line.find('=');
    if (equals == std::string_view::npos) return Fail(LineError(lineNumber, "no '=' between key and value"));
    if (std::string problem = DecodeKey(line.substr(0, equals), key); !problem.empty()) {
      return Fail(LineError(lineNumber, problem));
    }
    int32_t value = 0;
    if (std::string problem = DecodeValue(line.substr(equals + 1), value); !problem.empty()) {
      return Fail(LineError(lineNumber, problem));
    }
    // Compared after decoding, so "A=1" and "%41=2" count as the same key.
    if (!result.Values.emplace(key, value).second) return Fail(LineError(lineNumber, "the key appears twice"));
  }
  return result;
}

std::string FormatSettingsFile(const SettingsValues& values) {
  std::string out(HEADER);
  // The map iterates in key order, so equal settings give identical bytes.
  for (const auto& [key, value] : values) {
    AppendEncodedKey(out, key);
    out.push_back('=');
    out += std::to_string(value);
    out.push_back('\n');
  }
  // Taken before the checksum line is added, to cover the same bytes the parser calls the body.
  uint32_t crc = Crc32(out);
  out += CHECKSUM_PREFIX;
  out += Hex8(crc);
  out.push_back('\n');
  return out;
}

}  // namespace engine
