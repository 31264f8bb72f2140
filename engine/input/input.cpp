/*
 * Collects input events between frames and turns them into one stable state per frame. The Feed
 * and Hold methods only write to latches or pending fields; BeginFrame moves these into the state
 * the getters read, then derives the axes from it. Names are resolved through small tables, and an
 * axis's table index is also its slot in the axis and pending-hold arrays.
 */
#include "engine/input/input.h"

#include <cassert>
#include <cmath>

namespace engine {

namespace {

// Not owned: whoever publishes an instance keeps it alive, and the destructor of Input clears the
// pointer if it still refers to that instance.
Input* currentInput = nullptr;

// The order must match AXIS_NAMES, because AxisIndex returns a name's position and that indexes
// _axes. The static_assert below checks the count, not the order.
enum Axis { HORIZONTAL, VERTICAL, MOUSE_X, MOUSE_Y };
constexpr std::string_view AXIS_NAMES[] = {"Horizontal", "Vertical", "Mouse X", "Mouse Y"};
static_assert(std::size(AXIS_NAMES) == MOUSE_Y + 1, "one name per axis");

struct ButtonBinding {
  std::string_view name;
  KeyCode key;
};
constexpr ButtonBinding BUTTONS[] = {{"Jump", KeyCode::Space}};

int AxisIndex(std::string_view name) {
  for (int i = 0; i < static_cast<int>(std::size(AXIS_NAMES)); ++i) {
    if (AXIS_NAMES[i] == name) return i;
  }
  return -1;
}

const ButtonBinding* FindButton(std::string_view name) {
  for (const ButtonBinding& button : BUTTONS) {
    if (button.name == name) return &button;
  }
  return nullptr;
}

size_t KeyIndex(KeyCode key) { return static_cast<size_t>(key); }

bool IsFinite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// A key-driven axis one frame on: a reversal drops to 0 at once, then the value moves towards
// the raw value by at most speed * dt.
double SmoothTowards(double current, float raw, double maxStep) {
  // With current 0.6, raw -1 and maxStep 0.05, current drops to 0 and the result is -0.05. Raw 0
  // is no reversal, so a released key eases back from 0.6 instead of snapping.
  if (raw != 0.0f && current != 0.0 && (raw > 0.0f) != (current > 0.0)) current = 0.0;
  const double target = raw;
  // Landing exactly on the target within one step prevents overshooting and jittering around it.
  if (std::fabs(target - current) <= maxStep) return target;
  return current + (target > current ? maxStep : -maxStep);
}

}  // namespace

Input::~Input() {
  if (currentInput == this) currentInput = nullptr;
}

Input* Input::Current() { return currentInput; }

void Input::SetCurrent(Input* input) { currentInput = input; }

void Input::BeginFrame(float deltaTime) {
  // A negative step would push the smoothed value away from its target, and a NaN would stay in it
  // for later frames.
  if (!std::isfinite(deltaTime) || deltaTime < 0.0f) deltaTime = 0.0f;

  // Latching comes first because keyAxis below reads this frame's keys through GetKey.
  _keys.Latch();
  _mouseButtons.Latch();
  _touches.Latch();
  // The sum is cleared after use, so a frame without movement reads a zero delta. The position
  // instead keeps its last value until a new one is fed.
  _mouseDelta = _pendingMouseMove;
  _pendingMouseMove = Vector2{0.0f, 0.0f};
  if (_pendingMousePosition) {
    _mousePosition = *_pendingMousePosition;
    _pendingMousePosition.reset();
  }
  for (int i = 0; i < AXIS_COUNT; ++i) {
    // The changed flag tells a release (changed, no value) from no request at all (unchanged),
    // which must leave an existing hold in place.
    if (_pendingHolds[i].changed) _axes[i].held = _pendingHolds[i].value;
    _pendingHolds[i] = PendingHold{};
  }

  auto keyAxis = [this](KeyCode positive, KeyCode positiveAlt, KeyCode negative, KeyCode negativeAlt) {
    const bool pos = GetKey(positive) || GetKey(positiveAlt);
    const bool neg = GetKey(negative) || GetKey(negativeAlt);
    // Both directions pressed give 1 - 1 = 0; a key and its alternative together still count once.
    return static_cast<float>(pos) - static_cast<float>(neg);
  };
  _axes[HORIZONTAL].raw = keyAxis(KeyCode::D, KeyCode::RightArrow, KeyCode::A, KeyCode::LeftArrow);
  _axes[VERTICAL].raw = keyAxis(KeyCode::W, KeyCode::UpArrow, KeyCode::S, KeyCode::DownArrow);
  for (int i : {HORIZONTAL, VERTICAL}) {
    _axes[i].smoothed = SmoothTowards(_axes[i].smoothed, _axes[i].raw, static_cast<double>(KEY_AXIS_SPEED) * deltaTime);
  }
  _axes[MOUSE_X].raw = _mouseDelta.x * MOUSE_AXIS_SCALE;
  _axes[MOUSE_Y].raw = _mouseDelta.y * MOUSE_AXIS_SCALE;
  for (int i : {MOUSE_X, MOUSE_Y}) _axes[i].smoothed = _axes[i].raw;

  // A held axis reads as its value, and a key axis continues smoothing from there once released.
  for (AxisState& axis : _axes) {
    if (axis.held) {
      axis.raw = *axis.held;
      axis.smoothed = *axis.held;
    }
  }
}

bool Input::GetKey(KeyCode key) const { return _keys.Held(KeyIndex(key)); }
bool Input::GetKeyDown(KeyCode key) const { return _keys.WentDown(KeyIndex(key)); }
bool Input::GetKeyUp(KeyCode key) const { return _keys.WentUp(KeyIndex(key)); }

float Input::GetAxis(std::string_view name) const {
  const int i = AxisIndex(name);
  assert(i >= 0 && "GetAxis: expected Horizontal, Vertical, Mouse X or Mouse Y");
  return i >= 0 ? static_cast<float>(_axes[i].smoothed) : 0.0f;
}

float Input::GetAxisRaw(std::string_view name) const {
  const int i = AxisIndex(name);
  assert(i >= 0 && "GetAxisRaw: expected Horizontal, Vertical, Mouse X or Mouse Y");
  return i >= 0 ? _axes[i].raw : 0.0f;
}

bool Input::GetButton(std::string_view name) const {
  const ButtonBinding* button = FindButton(name);
  assert(button && "GetButton: expected a named button such as Jump");
  return button && GetKey(button->key);
}

bool Input::GetButtonDown(std::string_view name) const {
  const ButtonBinding* button = FindButton(name);
  assert(button && "GetButtonDown: expected a named button such as Jump");
  return button && GetKeyDown(button->key);
}

bool Input::GetButtonUp(std::string_view name) const {
  const ButtonBinding* button = FindButton(name);
  assert(button && "GetButtonUp: expected a named button such as Jump");
  return button && GetKeyUp(button->key);
}

// Lets callers test a name from outside first, without running into the assertion in the getters.
bool Input::IsAxisName(std::string_view name) { return AxisIndex(name) >= 0; }

bool Input::IsButtonName(std::string_view name) { return FindButton(name) != nullptr; }

int Input::TouchCount() const { return static_cast<int>(_touches.Touches().size()); }

const Touch& Input::GetTouch(int index) const {
  // Static because the function returns a reference, which must outlive the call.
  static const Touch NO_TOUCH{};
  assert(index >= 0 && index < TouchCount() && "GetTouch: index must be in 0..TouchCount()-1");
  if (index < 0 || index >= TouchCount()) return NO_TOUCH;
  return _touches.Touches()[static_cast<size_t>(index)];
}

// The sign is tested before the cast, which would turn -1 into a huge index; the upper bound is
// left to the latch.
bool Input::GetMouseButton(int button) const { return button >= 0 && _mouseButtons.Held(static_cast<size_t>(button)); }
bool Input::GetMouseButtonDown(int button) const {
  return button >= 0 && _mouseButtons.WentDown(static_cast<size_t>(button));
}
bool Input::GetMouseButtonUp(int button) const {
  return button >= 0 && _mouseButtons.WentUp(static_cast<size_t>(button));
}

bool Input::SetScreenSize(int width, int height) {
  // Both sizes are checked before either is stored, so a refused call leaves the old size intact.
  if (width < 1 || height < 1) return false;
  _screenWidth = width;
  _screenHeight = height;
  return true;
}

bool Input::FeedKey(KeyCode key, bool down) {
  const int index = static_cast<int>(key);
  // None is index 0 and would be a valid slot in the latch, so it has to be refused here.
  if (index <= static_cast<int>(KeyCode::None) || index >= KEY_CODE_COUNT) return false;
  return _keys.Feed(static_cast<size_t>(index), down);
}

bool Input::FeedMouseMove(Vector2 deltaPixels) {
  if (!IsFinite(deltaPixels)) return false;
  _pendingMouseMove += deltaPixels;
  return true;
}

bool Input::FeedMousePosition(Vector2 pixels) {
  if (!IsFinite(pixels)) return false;
  // Unlike movements, positions replace each other: the last one before the frame wins.
  _pendingMousePosition = pixels;
  return true;
}

bool Input::FeedMouseButton(int button, bool down) {
  return button >= 0 && _mouseButtons.Feed(static_cast<size_t>(button), down);
}

bool Input::FeedTouch(int fingerId, TouchPhase phase, Vector2 position) {
  return _touches.Feed(fingerId, phase, position);
}

bool Input::HoldAxis(std::string_view name, float value) {
  const int i = AxisIndex(name);
  if (i < 0 || !std::isfinite(value)) return false;
  // One pending slot per axis: of several holds and releases before a frame, the last one counts.
  _pendingHolds[i] = PendingHold{true, value};
  return true;
}

bool Input::ReleaseAxis(std::string_view name) {
  const int i = AxisIndex(name);
  if (i < 0) return false;
  _pendingHolds[i] = PendingHold{true, std::nullopt};
  return true;
}

// The releases are queued, so the getters change only at the next BeginFrame. Axis holds and
// pending mouse movement are left alone.
void Input::ReleaseAll() {
  _keys.ReleaseAll();
  _mouseButtons.ReleaseAll();
  _touches.CancelAll();
}

}  // namespace engine
