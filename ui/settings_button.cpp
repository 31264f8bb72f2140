#include "ui/settings_button.h"

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "flow/data_static.h"

void SettingsButton::Register(engine::ComponentRegistry& registry) {
  registry.Add<SettingsButton>("SettingsButton")
      .Base<KeyBoardButtonHandler>()
      .Field("_audioSource", &SettingsButton::_audioSource)
      .Field("_pauseGame", &SettingsButton::_pauseGame)
      .Field("_settings", &SettingsButton::_settings)
      .Field("_isOpener", &SettingsButton::_isOpener)
      .Method("ToggleSettings", &SettingsButton::ToggleSettings)
      .Method("CursorChangeState", &SettingsButton::CursorChangeState);
}

void SettingsButton::AfterAwake() {
  if (_isOpener) GetSceneObject().SetActive(false);
}

void SettingsButton::OnDestroy() {
  KeyBoardButtonHandler::OnDestroy();
  // Frame numbers are counted per engine: a later engine's frame of the same number is another press.
  _keyToggleFrame = UINT64_MAX;
}

void SettingsButton::ToggleSettings() {
  if (_settings) _settings->SetActive(_isOpener);
  engine::Time::SetTimeScale(_isOpener ? 0.0f : 1.0f);
  // With a mouse, the open window needs a free pointer, and the game takes it back on closing.
  if (!DataStatic::IsMobileDevice) {
    if (engine::Input* input = engine::Input::Current()) {
      input->SetCursorLocked(!_isOpener);
      input->SetCursorVisible(_isOpener);
    }
  }
}

void SettingsButton::OnKeyPressed() {
  if (!GetSceneObject().ActiveSelf()) return;
  if (_isOpener && _settings && _settings->ActiveSelf()) return;
  uint64_t frame = engine::Time::FrameCount();
  if (frame == _keyToggleFrame) return;
  _keyToggleFrame = frame;
  ToggleSettings();
}

void SettingsButton::CursorChangeState(bool /*isVisible*/) {}
