/*
 * Switches the game controls off and on by scene object activity; the joystick has its own
 * reference, which may be empty.
 */
#include "ui/ui_handler.h"

#include "flow/data_static.h"

void UIHandler::Register(engine::ComponentRegistry& registry) {
  registry.Add<UIHandler>("UIHandler")
      .Field("_fixedJoystick", &UIHandler::_fixedJoystick)
      .Method("HideUI", &UIHandler::HideUI)
      .Method("ShowUI", &UIHandler::ShowUI);
}

void UIHandler::HideUI() {
  if (_fixedJoystick) _fixedJoystick->GetSceneObject().SetActive(false);
  GetSceneObject().SetActive(false);
}

void UIHandler::ShowUI() {
  // Without a touch device the joystick's active state is left as it is.
  if (DataStatic::IsMobileDevice && _fixedJoystick) _fixedJoystick->GetSceneObject().SetActive(true);
  GetSceneObject().SetActive(true);
}
