#pragma once
// KeyCode: the keyboard keys the game and its tools can name. The window maps its own key
// events onto these; scene files and the automation protocol name them as text.
#include <string_view>

namespace engine {

// clang-format off
enum class KeyCode {
  None,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  UpArrow, DownArrow, LeftArrow, RightArrow,
  Space, Escape, Return, Tab, Backspace, Delete,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
};
// clang-format on

// Number of KeyCode values, None included; every KeyCode converts to an index below it.
inline constexpr int KEY_CODE_COUNT = static_cast<int>(KeyCode::F12) + 1;

// The key that means "back" (the phone's back button, leaving a menu).
inline constexpr KeyCode BACK_KEY = KeyCode::Escape;

// The canonical name: "W", "Alpha1", "UpArrow", "Space", "LeftShift". "None" for values
// outside the enumeration.
std::string_view KeyCodeName(KeyCode key);

// The key for a name, ignoring case. Besides the canonical names it accepts "0".."9", "Up",
// "Down", "Left", "Right", "Enter", "Esc", "Shift", "Ctrl"/"Control" and "Alt". KeyCode::None
// for a name it does not know.
KeyCode KeyCodeFromName(std::string_view name);

}  // namespace engine
