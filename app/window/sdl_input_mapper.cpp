/*
 * Translates SDL events into calls on the engine's Input. Handle is the way in; it converts
 * coordinates with the sizes from SetWindowSize, which has to be called again when the window
 * changes size. Fingers, held axes and the mouse finger are remembered between events, so that a
 * release reaches the same touch or axis as the press. Controllers are opened when SDL announces
 * them and closed on removal or by the destructor. ReleaseAll forgets what is held but keeps the
 * controllers open.
 */
#include "app/window/sdl_input_mapper.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>

#include "app/window/key_mapping.h"
#include "engine/core/log.h"

namespace app::window {
namespace {

// SDL's mouse buttons are 1 left, 2 middle, 3 right, 4 and 5 extra.
int EngineMouseButton(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    case SDL_BUTTON_X1: return 3;
    case SDL_BUTTON_X2: return 4;
    // Handle feeds no button for -1.
    default: return -1;
  }
}

engine::KeyCode KeyForControllerButton(int button) {
  using engine::KeyCode;
  // Controller buttons become keys, so game code that reads the keyboard needs no controller
  // handling. None marks a button without a key, which HandleControllerButton ignores.
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return KeyCode::Space;
    case SDL_CONTROLLER_BUTTON_B: return KeyCode::C;
    case SDL_CONTROLLER_BUTTON_X: return KeyCode::E;
    case SDL_CONTROLLER_BUTTON_Y: return KeyCode::F;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return KeyCode::Q;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return KeyCode::R;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return KeyCode::LeftShift;
    case SDL_CONTROLLER_BUTTON_START: return KeyCode::Escape;
    case SDL_CONTROLLER_BUTTON_BACK: return KeyCode::Escape;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return KeyCode::UpArrow;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return KeyCode::DownArrow;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return KeyCode::LeftArrow;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return KeyCode::RightArrow;
    default: return KeyCode::None;
  }
}

// Dead zone removed and the rest stretched back to 0..1, so small tilts still move slowly.
float ShapeStick(float value) {
  float magnitude = std::abs(value);
  if (magnitude <= SdlInputMapper::STICK_DEAD_ZONE) return 0.0f;
  // With a dead zone of 0.15, a tilt of 0.575 becomes 0.425 / 0.85 = 0.5, and full tilt stays 1.
  // The sign dropped above is put back by copysign.
  float shaped = (magnitude - SdlInputMapper::STICK_DEAD_ZONE) / (1.0f - SdlInputMapper::STICK_DEAD_ZONE);
  return std::copysign(std::min(shaped, 1.0f), value);
}

}  // namespace

SdlInputMapper::SdlInputMapper(engine::Input& input, bool touchMode) : _input(input), _touchMode(touchMode) {}

SdlInputMapper::~SdlInputMapper() {
  // Closing needs SDL's controller subsystem, so the mapper has to be destroyed before SDL shuts
  // down.
  for (auto& [id, controller] : _controllers) SDL_GameControllerClose(static_cast<SDL_GameController*>(controller));
}

void SdlInputMapper::SetWindowSize(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) {
  // A window 800 wide with 1600 drawable pixels gives a scale of 2. A size of zero falls back to 1
  // instead of dividing by it.
  _scaleX = windowWidth > 0 ? static_cast<float>(drawableWidth) / static_cast<float>(windowWidth) : 1.0f;
  _scaleY = windowHeight > 0 ? static_cast<float>(drawableHeight) / static_cast<float>(windowHeight) : 1.0f;
  _drawableWidth = drawableWidth;
  _drawableHeight = drawableHeight;
}

// With a scale of 2 and 1200 drawable rows, window row 0 becomes 1200 - 0.5 * 2 = 1199 and row 599
// becomes 1.
engine::Vector2 SdlInputMapper::ToPixels(float x, float y) const {
  // Window rows count down from the top; the engine's screen counts up from the bottom. The
  // pointer is at the middle of the pixel it is over.
  return {(x + 0.5f) * _scaleX, static_cast<float>(_drawableHeight) - (y + 0.5f) * _scaleY};
}

int SdlInputMapper::FingerFor(long long sdlFinger, bool create) {
  auto it = _fingers.find(sdlFinger);
  if (it != _fingers.end()) return it->second;
  // An unknown finger gives -1 and its event is dropped, which happens to fingers still down after
  // ReleaseAll until they touch again.
  if (!create) return -1;
  // The lowest number not in use; 0 is the mouse's finger in touch mode.
  int id = _touchMode ? 1 : 0;
  // The map is ordered by SDL's ids, not by these numbers, so each clash restarts the scan with
  // the next one. With 1 and 3 in use in touch mode, 1 clashes, then 2 is free.
  for (bool taken = true; taken;) {
    taken = false;
    for (const auto& [key, used] : _fingers) {
      if (used == id) {
        taken = true;
        ++id;
        break;
      }
    }
  }
  _fingers.emplace(sdlFinger, id);
  return id;
}

bool SdlInputMapper::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Repeats still count as handled, so the caller does not take them for a window event.
      if (e.key.repeat) return true;
      engine::KeyCode key = KeyFromScancode(e.key.keysym.scancode);
      if (key != engine::KeyCode::None) _input.FeedKey(key, e.type == SDL_KEYDOWN);
      return true;
    }
    case SDL_MOUSEMOTION: {
      // SDL also makes mouse events out of touches. The finger events below already report those,
      // so passing both on would feed one touch twice.
      if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
      engine::Vector2 position = ToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
      if (_touchMode) {
        // A phone has no hovering pointer, so movement counts only while the button is down.
        if (_mouseFingerDown) _input.FeedTouch(MOUSE_FINGER, engine::TouchPhase::Moved, position);
        return true;
      }
      _input.FeedMouseMove({static_cast<float>(e.motion.xrel) * _scaleX, -static_cast<float>(e.motion.yrel) * _scaleY});
      // In relative mode the cursor is hidden and pinned; its position means nothing then.
      if (!SDL_GetRelativeMouseMode()) _input.FeedMousePosition(position);
      return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) return true;
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      engine::Vector2 position = ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      if (_touchMode) {
        // A press or release that changes nothing is dropped, such as the release that arrives
        // after ReleaseAll has already cleared the flag.
        if (e.button.button != SDL_BUTTON_LEFT || down == _mouseFingerDown) return true;
        _mouseFingerDown = down;
        _input.FeedTouch(MOUSE_FINGER, down ? engine::TouchPhase::Began : engine::TouchPhase::Ended, position);
        return true;
      }
      int button = EngineMouseButton(e.button.button);
      // The position goes in before the button, so the click belongs to the place where it
      // happened.
      if (!SDL_GetRelativeMouseMode()) _input.FeedMousePosition(position);
      if (button >= 0) _input.FeedMouseButton(button, down);
      return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Finger coordinates are fractions of the window, y down.
      engine::Vector2 position{e.tfinger.x * static_cast<float>(_drawableWidth),
                               (1.0f - e.tfinger.y) * static_cast<float>(_drawableHeight)};
      const long long finger = static_cast<long long>(e.tfinger.fingerId);
      if (e.type == SDL_FINGERDOWN) {
        _input.FeedTouch(FingerFor(finger, true), engine::TouchPhase::Began, position);
      } else if (int id = FingerFor(finger, false); id >= 0) {
        const bool up = e.type == SDL_FINGERUP;
        _input.FeedTouch(id, up ? engine::TouchPhase::Ended : engine::TouchPhase::Moved, position);
        // The number is freed only after the end of the touch was fed with it; the next new finger
        // may then get it again.
        if (up) _fingers.erase(finger);
      }
      return true;
    }
    case SDL_CONTROLLERDEVICEADDED: {
      // In this event the id is a device index, while removal reports the joystick's instance id.
      // The map is therefore keyed by the instance id read from the opened controller.
      if (SDL_GameController* controller = SDL_GameControllerOpen(e.cdevice.which)) {
        int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
        _controllers[id] = controller;
        engine::LogInfo(std::string("game controller connected: ") + SDL_GameControllerName(controller));
      }
      return true;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      auto it = _controllers.find(e.cdevice.which);
      if (it != _controllers.end()) {
        SDL_GameControllerClose(static_cast<SDL_GameController*>(it->second));
        _controllers.erase(it);
      }
      // A pulled controller must not leave the player walking.
      for (int axis = 0; axis < 4; ++axis) HandleStick(axis, 0.0f);
      return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
      // SDL's range is -32768 to 32767, so the lowest value would land just below -1 without the
      // clamp.
      const float value = std::clamp(static_cast<float>(e.caxis.value) / 32767.0f, -1.0f, 1.0f);
      switch (e.caxis.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: HandleStick(0, value); break;
        case SDL_CONTROLLER_AXIS_LEFTY: HandleStick(1, value); break;
        case SDL_CONTROLLER_AXIS_RIGHTX: HandleStick(2, value); break;
        case SDL_CONTROLLER_AXIS_RIGHTY: HandleStick(3, value); break;
        // The remaining axes, such as the triggers, are ignored.
        default: break;
      }
      return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      HandleControllerButton(e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
      return true;
    default:
      return false;
  }
}

void SdlInputMapper::HandleStick(int axis, float value) {
  _sticks[axis] = ShapeStick(value);
  // SDL's stick y grows downwards; the engine's axes grow upwards (forward, look up).
  if (axis < 2) {
    SetHeldAxis("Horizontal", _sticks[0]);
    // Pushing the stick forward reads -1 and becomes 1. A centred stick gives -0.0, which compares
    // equal to 0 and so still lets the axis go in SetHeldAxis.
    SetHeldAxis("Vertical", -_sticks[1]);
  } else {
    SetHeldAxis("Mouse X", _sticks[2] * STICK_LOOK_SCALE);
    SetHeldAxis("Mouse Y", -_sticks[3] * STICK_LOOK_SCALE);
  }
}

void SdlInputMapper::SetHeldAxis(const char* name, float value) {
  if (value != 0.0f) {
    _input.HoldAxis(name, value);
    // The set records which axes the sticks hold. The erase above the release succeeds just once
    // per hold, so a stick resting at the centre does not release an axis again and again.
    _heldAxes.insert(name);
  } else if (_heldAxes.erase(name)) {
    // A held axis overrides the keys and the mouse even at 0, so a centred stick lets go.
    _input.ReleaseAxis(name);
  }
}

void SdlInputMapper::HandleControllerButton(int button, bool down) {
  engine::KeyCode key = KeyForControllerButton(button);
  // A controller button goes in through the same call as a real key, so the two share one held
  // state.
  if (key != engine::KeyCode::None) _input.FeedKey(key, down);
}

void SdlInputMapper::ReleaseAll() {
  _input.ReleaseAll();
  for (int axis = 0; axis < 4; ++axis) _sticks[axis] = 0.0f;
  // The axes have to be released before the set is cleared, as it is the record of which ones are
  // held.
  for (const std::string& name : _heldAxes) _input.ReleaseAxis(name);
  _heldAxes.clear();
  _fingers.clear();
  // Without this, the next press in touch mode would look like no change and be dropped.
  _mouseFingerDown = false;
}

}  // namespace app::window
