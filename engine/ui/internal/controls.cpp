/*
 * Implements the pressable controls: what a press or a value change sets off, and how a pointer
 * position becomes a joystick direction. Button and Slider share the interactable state and the
 * tint that Selectable writes to the graphic beside them. Slider changes made through its methods
 * all pass through SetValue, which limits the value and notifies. The joystick follows one pointer
 * from PointerDown to PointerUp and ignores the others.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/math/math.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {

bool Selectable::IsInteractable() const { return interactable && ResolveGroups(GetSceneObject()).interactable; }

void Selectable::OnLateFrame() {
  Graphic* graphic = GetComponent<Graphic>();
  if (!graphic) return;
  // Disabled wins over pressed, so a control switched off while held shows the disabled colour.
  if (!IsInteractable()) graphic->tint = disabledColor;
  else if (pressed) graphic->tint = pressedColor;
  else graphic->tint = normalColor;
}

void Button::Register(ComponentRegistry& r) {
  r.Add<Button>("Button")
      .Field("interactable", &Button::interactable)
      .Field("onClick", &Button::onClick)
      .Field("normalColor", &Button::normalColor)
      .Field("pressedColor", &Button::pressedColor)
      .Field("disabledColor", &Button::disabledColor)
      .Method("Press", &Button::PressFromEvent);
}

bool Button::Press() {
  if (!IsActiveAndEnabled() || !IsInteractable()) return false;
  onClick.Invoke();
  clicked.Raise();
  return true;
}

void Slider::Register(ComponentRegistry& r) {
  r.Add<Slider>("Slider")
      .Field("interactable", &Slider::interactable)
      .Field("minValue", &Slider::minValue)
      .Field("maxValue", &Slider::maxValue)
      .Field("wholeNumbers", &Slider::wholeNumbers)
      .Field("value", &Slider::value)
      .Field("onValueChanged", &Slider::onValueChanged)
      .Method("SetValue", &Slider::SetValue);
}

void Slider::OnCreate() {
  // The scene's value is taken as it stands, without a change notification.
  float v = std::clamp(value, std::min(minValue, maxValue), std::max(minValue, maxValue));
  value = wholeNumbers ? math::Round(v) : v;
}

// Rounds again because the field is public and may hold a fraction that did not come through
// SetValue.
float Slider::GetValue() const { return wholeNumbers ? math::Round(value) : value; }

void Slider::SetValue(float input) {
  // The bounds are ordered first because std::clamp requires low <= high, and minValue may exceed
  // maxValue.
  float v = std::clamp(input, std::min(minValue, maxValue), std::max(minValue, maxValue));
  if (wholeNumbers) v = math::Round(v);
  // Compared after clamping and rounding: with whole numbers and a value of 2, an input of 2.5
  // rounds to 2 and notifies nobody.
  if (v == value) return;
  // Stored before notifying, so listeners read the new value, and one that sets the same value
  // again ends at the check above.
  value = v;
  onValueChanged.InvokeWith(engine::Value(v));
  valueChanged.Raise(v);
}

void Slider::SetRange(float min, float max) {
  minValue = min;
  maxValue = max;
  // Brings the value into the new range: 8 becomes 5 in 0..5, and listeners are told.
  SetValue(value);
}

float Slider::NormalizedValue() const { return math::Approximately(minValue, maxValue) ? 0.0f : math::InverseLerp(minValue, maxValue, GetValue()); }
void Slider::SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * math::Clamp01(t)); }

void Joystick::Register(ComponentRegistry& r) {
  r.Add<Joystick>("Joystick")
      .Field("handleRange", &Joystick::handleRange)
      .Field("deadZone", &Joystick::deadZone)
      .Getter("Horizontal", [](const Joystick& j) { return engine::Value(j.Horizontal()); })
      .Getter("Vertical", [](const Joystick& j) { return engine::Value(j.Vertical()); });
}

void Joystick::PointerDown(int pointerId, Vector2 p) {
  _pointer = pointerId;
  // The press itself already counts as a drag, so the stick points at the touch without waiting
  // for movement.
  PointerDrag(pointerId, p);
}

void Joystick::PointerDrag(int pointerId, Vector2 p) {
  if (pointerId != _pointer) return;
  RectTransform* rt = GetComponent<RectTransform>();
  if (!rt) return;
  Rect r = rt->ScreenRect();
  Vector2 half{r.width * 0.5f * handleRange, r.height * 0.5f * handleRange};
  if (half.x <= 0 || half.y <= 0) return;
  // Offset from the centre in units of handle travel: with width 200 and handleRange 0.5, half.x
  // is 50, so 25 pixels to the right give 0.5.
  Vector2 d = (p - r.Center()) / half;
  float length = std::sqrt(d.x * d.x + d.y * d.y);
  if (length > 1.0f) d /= length;
  // Inside the dead zone the result is zero; outside it is not rescaled, so with 0.2 a length of
  // 0.3 stays 0.3.
  if (length < deadZone) d = {0.0f, 0.0f};
  _direction = d;
}

void Joystick::PointerUp(int pointerId) {
  if (pointerId != _pointer) return;
  _pointer = NO_POINTER;
  _direction = {0.0f, 0.0f};
}

void Joystick::OnDisable() {
  _pointer = NO_POINTER;
  _direction = {0.0f, 0.0f};
}

}  // namespace engine
