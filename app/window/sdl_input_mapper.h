#pragma once
// SdlInputMapper: SDL's input events fed into the engine's Input model.
//   keyboard     → keys (by physical place, see key_mapping.h); auto-repeat is not a new press
//   mouse        → movement (relative motion in pixels, y up), position (pixels, origin bottom
//                  left) and buttons 0 left, 1 right, 2 middle, 3 and 4 extra
//   touch        → touches with their phases; SDL's finger ids become small stable numbers
//   --touch      → the left mouse button is finger 0 (press, drag, release) and the mouse
//                  feeds nothing else, as on a phone
//   controllers  → left stick holds Horizontal / Vertical, right stick holds Mouse X / Mouse Y
//                  (a centred stick lets go, so the keys and the mouse work again); buttons
//                  press the keys listed in CONTROLS.md
// Window units (mouse events) are scaled to drawable pixels, so positions match the picture
// on high-density screens too.
#include <map>
#include <set>
#include <string>

#include "engine/input/input.h"

union SDL_Event;

namespace app::window {

class SdlInputMapper {
 public:
  // Stick travel ignored around the centre, as a fraction of full tilt.
  static constexpr float STICK_DEAD_ZONE = 0.15f;
  // Mouse X / Mouse Y at full tilt of the right stick (a mouse moving 10 pixels a frame).
  static constexpr float STICK_LOOK_SCALE = 1.0f;
  static constexpr int MOUSE_FINGER = 0;

  SdlInputMapper(engine::Input& input, bool touchMode);
  ~SdlInputMapper();
  SdlInputMapper(const SdlInputMapper&) = delete;
  SdlInputMapper& operator=(const SdlInputMapper&) = delete;

  // Window size in event units and the framebuffer's in pixels.
  void SetWindowSize(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);
  // Feeds one event; false when it is not an input event (window, quit, ...).
  bool Handle(const SDL_Event& event);
  // The window lost focus: every key, button and touch is let go and the sticks are released,
  // so nothing stays held while the player is elsewhere.
  void ReleaseAll();

 private:
  engine::Vector2 ToPixels(float x, float y) const;
  void HandleStick(int axis, float value);
  void HandleControllerButton(int button, bool down);
  void SetHeldAxis(const char* name, float value);
  int FingerFor(long long sdlFinger, bool create);

  engine::Input& _input;
  bool _touchMode;
  float _scaleX = 1.0f, _scaleY = 1.0f;
  int _drawableWidth = engine::Input::DEFAULT_SCREEN_WIDTH;
  int _drawableHeight = engine::Input::DEFAULT_SCREEN_HEIGHT;
  bool _mouseFingerDown = false;
  std::map<long long, int> _fingers;
  float _sticks[4] = {0, 0, 0, 0};  // left x, left y, right x, right y; SDL's y points down
  std::set<std::string> _heldAxes;
  std::map<int, void*> _controllers;  // joystick instance id → SDL_GameController*
};

}  // namespace app::window
