/*
 * Translates a physical key in two stages, contiguous runs of letters, digits and function keys by
 * offset and the rest one by one in a switch; it keeps no state, so the same scan code gives the
 * same key on each call.
 */
#include "app/window/key_mapping.h"

namespace app::window {

engine::KeyCode KeyFromScancode(SDL_Scancode s) {
  using engine::KeyCode;
  // The offset carries over only while KeyCode lists A to Z in order without gaps, as SDL does:
  // SDL_SCANCODE_D is 3 past SDL_SCANCODE_A, so it becomes KeyCode::A + 3.
  if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (s - SDL_SCANCODE_A));
  }
  // SDL orders the digit row 1..9, then 0.
  if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + (s - SDL_SCANCODE_1));
  }
  if (s >= SDL_SCANCODE_F1 && s <= SDL_SCANCODE_F12) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (s - SDL_SCANCODE_F1));
  }
  switch (s) {
    // SDL_SCANCODE_0 lies 9 past SDL_SCANCODE_1, so the digit offset would land one beyond Alpha9;
    // zero needs its own case.
    case SDL_SCANCODE_0: return KeyCode::Alpha0;
    case SDL_SCANCODE_UP: return KeyCode::UpArrow;
    case SDL_SCANCODE_DOWN: return KeyCode::DownArrow;
    case SDL_SCANCODE_LEFT: return KeyCode::LeftArrow;
    case SDL_SCANCODE_RIGHT: return KeyCode::RightArrow;
    case SDL_SCANCODE_SPACE: return KeyCode::Space;
    case SDL_SCANCODE_ESCAPE: return KeyCode::Escape;
    // A phone's back button arrives as AC Back; it means what Escape means.
    case SDL_SCANCODE_AC_BACK: return KeyCode::Escape;
    case SDL_SCANCODE_RETURN: return KeyCode::Return;
    // Both Enter keys share one KeyCode, so the result cannot tell them apart.
    case SDL_SCANCODE_KP_ENTER: return KeyCode::Return;
    case SDL_SCANCODE_TAB: return KeyCode::Tab;
    case SDL_SCANCODE_BACKSPACE: return KeyCode::Backspace;
    case SDL_SCANCODE_DELETE: return KeyCode::Delete;
    case SDL_SCANCODE_LSHIFT: return KeyCode::LeftShift;
    case SDL_SCANCODE_RSHIFT: return KeyCode::RightShift;
    case SDL_SCANCODE_LCTRL: return KeyCode::LeftControl;
    case SDL_SCANCODE_RCTRL: return KeyCode::RightControl;
    case SDL_SCANCODE_LALT: return KeyCode::LeftAlt;
    case SDL_SCANCODE_RALT: return KeyCode::RightAlt;
    default: return KeyCode::None;
  }
}

}  // namespace app::window
