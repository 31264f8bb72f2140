#pragma once
// Input: the per-frame view of keys, mouse, touches and the named axes and buttons. The window
// and the automation protocol feed events at any time; the engine calls BeginFrame once at the
// start of each frame, which latches everything fed since the previous frame. Every read during
// a frame therefore sees the same state, and "went down" / "went up" last exactly one frame.
//
// Named axes:   "Horizontal" (A/D, Left/Right arrows) and "Vertical" (S/W, Down/Up arrows):
//               raw -1, 0 or 1 (opposite keys cancel); smoothed towards raw at
//               KEY_AXIS_SPEED units per second, snapping to 0 first when raw reverses.
//               "Mouse X" and "Mouse Y": mouse movement of the frame in pixels times
//               MOUSE_AXIS_SCALE, raw and smoothed alike (y up: moving up is positive).
// Named button: "Jump" (Space).
// Names are case-sensitive.
#include <array>
#include <optional>
#include <string_view>

#include "engine/input/button_latch.h"
#include "engine/input/key_code.h"
#include "engine/input/touch.h"
#include "engine/input/touch_tracker.h"
#include "engine/math/types.h"

namespace engine {

class Input {
 public:
  static constexpr int DEFAULT_SCREEN_WIDTH = 1280;  // pixels
  static constexpr int DEFAULT_SCREEN_HEIGHT = 720;  // pixels
  static constexpr float KEY_AXIS_SPEED = 3.0f;      // axis units per second
  static constexpr float MOUSE_AXIS_SCALE = 0.1f;    // axis units per pixel
  static constexpr int MOUSE_BUTTON_COUNT = 5;       // 0 left, 1 right, 2 middle, 3 and 4 extra

  // A standalone model (tests); the engine's own instance is published with SetCurrent.
  Input() = default;
  ~Input();
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  // The instance game code reads; null until its owner sets one. Cleared when that instance is
  // destroyed.
  static Input* Current();
  static void SetCurrent(Input* input);

  // Start of a frame: applies everything fed since the previous call. deltaTime: seconds since
  // the previous frame, drives the axis smoothing; negative or non-finite counts as 0.
  void BeginFrame(float deltaTime);

  // --- reading (state of the current frame) ---
  bool GetKey(KeyCode key) const;      // held
  bool GetKeyDown(KeyCode key) const;  // pressed this frame
  bool GetKeyUp(KeyCode key) const;    // released this frame
  // Unknown names are a programmer error (asserted; 0 / false without assertions).
  float GetAxis(std::string_view name) const;     // smoothed
  float GetAxisRaw(std::string_view name) const;  // unsmoothed
  bool GetButton(std::string_view name) const;
  bool GetButtonDown(std::string_view name) const;
  bool GetButtonUp(std::string_view name) const;
  static bool IsAxisName(std::string_view name);
  static bool IsButtonName(std::string_view name);

  int TouchCount() const;
  // Precondition 0 <= index < TouchCount() (asserted; an empty Canceled touch otherwise).
  const Touch& GetTouch(int index) const;

  // Pixels, origin bottom left, y up.
  Vector2 MousePosition() const { return _mousePosition; }
  // Pixels the mouse moved between the previous frame and this one, y up.
  Vector2 MouseDelta() const { return _mouseDelta; }
  // Buttons 0..MOUSE_BUTTON_COUNT-1; other numbers read as not pressed.
  bool GetMouseButton(int button) const;
  bool GetMouseButtonDown(int button) const;
  bool GetMouseButtonUp(int button) const;

  // What the game asks of the pointer; the window applies it. Default unlocked and visible.
  bool CursorLocked() const { return _cursorLocked; }
  void SetCursorLocked(bool locked) { _cursorLocked = locked; }
  bool CursorVisible() const { return _cursorVisible; }
  void SetCursorVisible(bool visible) { _cursorVisible = visible; }

  // Pixels; default 1280 x 720. Set by the window when it is resized; sizes below 1 are refused.
  int ScreenWidth() const { return _screenWidth; }
  int ScreenHeight() const { return _screenHeight; }
  bool SetScreenSize(int width, int height);

  // --- feeding (takes effect at the next BeginFrame) ---
  // false for KeyCode::None or a value outside the enumeration.
  bool FeedKey(KeyCode key, bool down);
  // Relative movement in pixels, y up; movements before one frame add up. false for a
  // movement that is not finite.
  bool FeedMouseMove(Vector2 deltaPixels);
  // Absolute position in pixels, bottom-left origin; does not count as movement. false for a
  // position that is not finite.
  bool FeedMousePosition(Vector2 pixels);
  // false for a button outside 0..MOUSE_BUTTON_COUNT-1.
  bool FeedMouseButton(int button, bool down);
  // See TouchTracker for how phases combine; false for an invalid phase or position.
  bool FeedTouch(int fingerId, TouchPhase phase, Vector2 position);
  // Holds a named axis at value (raw and smoothed) until held again or released; overrides the
  // keys or the mouse. false, and nothing changes, for an unknown name or a non-finite value.
  bool HoldAxis(std::string_view name, float value);
  bool ReleaseAxis(std::string_view name);
  // Releases every key and mouse button and cancels every touch (the window lost focus).
  void ReleaseAll();

 private:
  static constexpr int AXIS_COUNT = 4;
  struct AxisState {
    float raw = 0.0f;
    // Double: in float, steps of KEY_AXIS_SPEED * dt at 120 Hz and above fall a hair short of 1
    // after a third of a second and need one frame more.
    double smoothed = 0.0;
    std::optional<float> held;
  };
  struct PendingHold {
    bool changed = false;
    std::optional<float> value;
  };

  std::array<AxisState, AXIS_COUNT> _axes{};
  std::array<PendingHold, AXIS_COUNT> _pendingHolds{};
  ButtonLatch _keys{KEY_CODE_COUNT};
  ButtonLatch _mouseButtons{MOUSE_BUTTON_COUNT};
  TouchTracker _touches;
  Vector2 _pendingMouseMove{0.0f, 0.0f};
  std::optional<Vector2> _pendingMousePosition;
  Vector2 _mouseDelta{0.0f, 0.0f};
  Vector2 _mousePosition{0.0f, 0.0f};
  bool _cursorLocked = false;
  bool _cursorVisible = true;
  int _screenWidth = DEFAULT_SCREEN_WIDTH;
  int _screenHeight = DEFAULT_SCREEN_HEIGHT;
};

}  // namespace engine
