#pragma once
// The engine key for a physical key. Keys are matched by their place on the keyboard (SDL scan
// codes), so W/A/S/D walk on every layout — AZERTY and Russian keyboards included.
#include <SDL_scancode.h>

#include "engine/input/key_code.h"

namespace app::window {

// KeyCode::None for keys the game does not name.
engine::KeyCode KeyFromScancode(SDL_Scancode scancode);

}  // namespace app::window
