#pragma once
// Controls the player presses: Button, Slider and the fixed on-screen Joystick.
#include "engine/core/action.h"
#include "engine/core/behaviour.h"
#include "engine/core/component_registry.h"
#include "engine/core/event_list.h"

namespace engine {

class Selectable : public Behaviour {
 public:
  // Own flag and every group above it.
  bool IsInteractable() const;
  void SetInteractable(bool value) { interactable = value; }
  void OnLateFrame() override;  // keeps the tint of the graphic in step with the state

  bool interactable = true;
  Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
  Color highlightedColor{245 / 255.0f, 245 / 255.0f, 245 / 255.0f, 1.0f};
  Color pressedColor{200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 1.0f};
  Color disabledColor{200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 128 / 255.0f};

  bool pressed = false;  // a pointer is down on it
};

class Button : public Selectable {
 public:
  static void Register(ComponentRegistry& registry);
  // Runs the click list and the code listeners, when interactable.
  bool Press();
  void PressFromEvent() { Press(); }

  EventList onClick;
  Action<> clicked;  // code subscribers
};

class Slider : public Selectable {
 public:
  static void Register(ComponentRegistry& registry);

  float GetValue() const;
  // Clamped to the range, rounded half to even with whole numbers; fires the change when it changed.
  void SetValue(float v);
  void SetRange(float min, float max);
  float NormalizedValue() const;
  void SetNormalizedValue(float t);
  void OnCreate() override;

  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  float value = 0.0f;           // the current value (set it through SetValue)
  EventList onValueChanged;     // bindings without an argument receive the value
  Action<float> valueChanged;   // code subscribers
};

class Joystick : public Behaviour {
 public:
  static void Register(ComponentRegistry& registry);

  // −1..1 per axis, inside the unit circle; zero when released.
  Vector2 Direction() const { return _direction; }
  float Horizontal() const { return _direction.x; }
  float Vertical() const { return _direction.y; }
  bool IsHeld() const { return _pointer != NO_POINTER; }

  // Called by the pointer dispatch.
  void PointerDown(int pointerId, Vector2 screenPoint);
  void PointerDrag(int pointerId, Vector2 screenPoint);
  void PointerUp(int pointerId);
  void OnDisable() override;

  float handleRange = 1.0f;  // fraction of the half-size the handle may travel
  float deadZone = 0.0f;

  static constexpr int NO_POINTER = -1000;

 private:
  int _pointer = NO_POINTER;
  Vector2 _direction{0.0f, 0.0f};
};

}  // namespace engine
