/*
 * Converts between KeyCode values and their text names. One table, indexed by the enumeration
 * value, serves both directions, and a second adds alternative spellings that are accepted for
 * parsing but never returned.
 */
#include "engine/input/key_code.h"

#include <array>
#include <cctype>
#include <utility>

namespace engine {

namespace {

// Indexed by KeyCode, in the same line layout as the enumeration.
// clang-format off
constexpr std::array<std::string_view, KEY_CODE_COUNT> NAMES = {
    "None",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U", "V",
    "W", "X", "Y", "Z",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
    "UpArrow", "DownArrow", "LeftArrow", "RightArrow",
    "Space", "Escape", "Return", "Tab", "Backspace", "Delete",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
};
// clang-format on
static_assert(NAMES.back() == "F12", "every KeyCode needs its name, in enumeration order");

// Consulted only after the canonical names, so an alias equal to one of them would never be
// reached. Names without a side mean the left key.
constexpr std::pair<std::string_view, KeyCode> ALIASES[] = {
    {"0", KeyCode::Alpha0},
    {"1", KeyCode::Alpha1},
    {"2", KeyCode::Alpha2},
    {"3", KeyCode::Alpha3},
    {"4", KeyCode::Alpha4},
    {"5", KeyCode::Alpha5},
    {"6", KeyCode::Alpha6},
    {"7", KeyCode::Alpha7},
    {"8", KeyCode::Alpha8},
    {"9", KeyCode::Alpha9},
    {"Up", KeyCode::UpArrow},
    {"Down", KeyCode::DownArrow},
    {"Left", KeyCode::LeftArrow},
    {"Right", KeyCode::RightArrow},
    {"Enter", KeyCode::Return},
    {"Esc", KeyCode::Escape},
    {"Shift", KeyCode::LeftShift},
    {"Ctrl", KeyCode::LeftControl},
    {"Control", KeyCode::LeftControl},
    {"Alt", KeyCode::LeftAlt},
};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // The cast is required: std::tolower is undefined for negative values other than EOF, which a
    // plain char can hold.
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

}  // namespace

std::string_view KeyCodeName(KeyCode key) {
  const int index = static_cast<int>(key);
  // A KeyCode can be cast from any integer, so the range is checked before indexing.
  if (index < 0 || index >= KEY_CODE_COUNT) return NAMES[0];
  return NAMES[static_cast<size_t>(index)];
}

// "esc" matches no canonical name, then finds the alias Esc and gives Escape. The text "none" also
// yields None, so the result cannot tell it from an unknown name.
KeyCode KeyCodeFromName(std::string_view name) {
  for (size_t i = 0; i < NAMES.size(); ++i) {
    if (SameIgnoringCase(NAMES[i], name)) return static_cast<KeyCode>(i);
  }
  for (const auto& [alias, key] : ALIASES) {
    if (SameIgnoringCase(alias, name)) return key;
  }
  return KeyCode::None;
}

}  // namespace engine
