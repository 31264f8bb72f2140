/*
 * Checks the translation from SDL scancodes to the engine's key codes with a table of pairs.
 * Scancodes name a physical key position, so the keys marked W, A, S and D on a US keyboard keep
 * their places under other layouts.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "app/window/key_mapping.h"

namespace {

TEST(KeyMappingTest, TheKeysTheGameNamesMapByTheirPlaceOnTheKeyboard) {
  using engine::KeyCode;
  // The mapping is not one to one: the Back key shares Escape with the Escape key, and keypad
  // Enter shares Return with the main one. Caps Lock and keypad 5 stand for keys without a
  // mapping, which must give None.
  const std::pair<SDL_Scancode, KeyCode> cases[] = {
      {SDL_SCANCODE_W, KeyCode::W},          {SDL_SCANCODE_A, KeyCode::A},
      {SDL_SCANCODE_S, KeyCode::S},          {SDL_SCANCODE_D, KeyCode::D},
      {SDL_SCANCODE_E, KeyCode::E},          {SDL_SCANCODE_F, KeyCode::F},
      {SDL_SCANCODE_Q, KeyCode::Q},          {SDL_SCANCODE_R, KeyCode::R},
      {SDL_SCANCODE_C, KeyCode::C},          {SDL_SCANCODE_Z, KeyCode::Z},
      {SDL_SCANCODE_UP, KeyCode::UpArrow},   {SDL_SCANCODE_DOWN, KeyCode::DownArrow},
      {SDL_SCANCODE_LEFT, KeyCode::LeftArrow}, {SDL_SCANCODE_RIGHT, KeyCode::RightArrow},
      {SDL_SCANCODE_SPACE, KeyCode::Space},  {SDL_SCANCODE_ESCAPE, KeyCode::Escape},
      {SDL_SCANCODE_AC_BACK, KeyCode::Escape}, {SDL_SCANCODE_LSHIFT, KeyCode::LeftShift},
      {SDL_SCANCODE_RSHIFT, KeyCode::RightShift}, {SDL_SCANCODE_LCTRL, KeyCode::LeftControl},
      {SDL_SCANCODE_RCTRL, KeyCode::RightControl}, {SDL_SCANCODE_1, KeyCode::Alpha1},
      {SDL_SCANCODE_9, KeyCode::Alpha9},     {SDL_SCANCODE_0, KeyCode::Alpha0},
      {SDL_SCANCODE_F1, KeyCode::F1},        {SDL_SCANCODE_F12, KeyCode::F12},
      {SDL_SCANCODE_RETURN, KeyCode::Return}, {SDL_SCANCODE_KP_ENTER, KeyCode::Return},
      {SDL_SCANCODE_CAPSLOCK, KeyCode::None}, {SDL_SCANCODE_KP_5, KeyCode::None},
  };
  for (auto [scancode, key] : cases) {
    EXPECT_EQ(app::window::KeyFromScancode(scancode), key) << SDL_GetScancodeName(scancode);
  }
}

}  // namespace
