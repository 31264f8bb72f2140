/*
 * Links a slider to the controller's look sensitivity in both directions: creation copies the
 * sensitivity to the slider, and later changes copy the truncated slider value back and rewrite
 * the label.
 */
#include "player/ui_sensivity.h"

#include <string>

void UISensivity::Register(engine::ComponentRegistry& registry) {
  registry.Add<UISensivity>("UISensivity")
      .Field("_fPS", &UISensivity::_fPS)
      .Field("_text", &UISensivity::_text)
      .State("_defaultText", &UISensivity::_defaultText)
      .Method("SetSencivity", &UISensivity::SetSencivity);
}

void UISensivity::OnCreate() {
  _slider = GetComponent<engine::Slider>();
  if (!_slider || !_fPS) return;
  // Showing the controller's value is not a choice of the player: it must not round the sensitivity
  // through the slider's change list.
  _settingUp = true;
  _slider->SetValue(_fPS->CameraSencivity);
  _settingUp = false;
}

void UISensivity::OnStart() { StartRoutine(LabelAfterFrame()); }

engine::Routine UISensivity::LabelAfterFrame() {
  co_await engine::WaitEndOfFrame();
  // The caption must be read before ShowValue overwrites the text it comes from.
  if (_text) _defaultText = _text->text;
  if (_slider) ShowValue(static_cast<int>(_slider->GetValue()));
}

void UISensivity::SetSencivity() {
  if (!_slider || _settingUp) return;
  // The cast drops the fraction: 2.7 shows as 2 and is stored as 2.0.
  int value = static_cast<int>(_slider->GetValue());
  ShowValue(value);
  if (_fPS) _fPS->CameraSencivity = static_cast<float>(value);
}

void UISensivity::ShowValue(int value) {
  // Builds from the stored caption, so earlier numbers do not pile up.
  if (_text) _text->text = _defaultText + " " + std::to_string(value);
}
