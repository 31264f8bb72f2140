/*
 * Checks the two-way mapping between key codes and their names. KeyCodeName gives one unique name
 * per key, while KeyCodeFromName also accepts aliases and any letter case, and gives None for text
 * it does not know.
 */
#include "engine/input/key_code.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

namespace engine {
namespace {

TEST(KeyCodeNames, EveryKeyRoundTripsThroughItsUniqueName) {
  std::set<std::string> names;
  // Relies on the codes running from 0 to KEY_CODE_COUNT - 1 without gaps.
  for (int i = 0; i < KEY_CODE_COUNT; ++i) {
    const KeyCode key = static_cast<KeyCode>(i);
    const std::string_view name = KeyCodeName(key);
    EXPECT_FALSE(name.empty());
    // The second member of the insert result is false when the name was already in the set.
    EXPECT_TRUE(names.insert(std::string(name)).second) << "duplicate name " << name;
    EXPECT_EQ(KeyCodeFromName(name), key) << name;
  }
}

TEST(KeyCodeNames, ParsingIgnoresCaseAcceptsAliasesAndRejectsTheRest) {
  struct Case {
    const char* name;
    KeyCode key;
  };
  const Case cases[] = {
      {"W", KeyCode::W},
      {"w", KeyCode::W},
      {"space", KeyCode::Space},
      {"ESCAPE", KeyCode::Escape},
      {"Esc", KeyCode::Escape},
      {"Enter", KeyCode::Return},
      {"1", KeyCode::Alpha1},
      {"Alpha0", KeyCode::Alpha0},
      {"up", KeyCode::UpArrow},
      {"LeftArrow", KeyCode::LeftArrow},
      {"Shift", KeyCode::LeftShift},
      {"ctrl", KeyCode::LeftControl},
      {"F12", KeyCode::F12},
      {"", KeyCode::None},
      {"WW", KeyCode::None},
      {"Jump", KeyCode::None},
      {"F13", KeyCode::None},
      {" W", KeyCode::None},
  };
  // Input is not trimmed, so " W" with its leading space gives None.
  for (const Case& c : cases) EXPECT_EQ(KeyCodeFromName(c.name), c.key) << '"' << c.name << '"';
  for (auto [key, name] :
       {std::pair{KeyCode::W, "W"}, std::pair{KeyCode::Alpha1, "Alpha1"}, std::pair{KeyCode::UpArrow, "UpArrow"},
        std::pair{KeyCode::Space, "Space"}, std::pair{KeyCode::LeftShift, "LeftShift"}, std::pair{KeyCode::F1, "F1"}}) {
    // An alias does not come back: "1" parses to Alpha1, whose name is "Alpha1".
    EXPECT_EQ(KeyCodeName(key), name);
  }
  EXPECT_EQ(KeyCodeName(static_cast<KeyCode>(KEY_CODE_COUNT)), "None");
  EXPECT_EQ(KeyCodeName(static_cast<KeyCode>(-3)), "None");
}

}  // namespace
}  // namespace engine
