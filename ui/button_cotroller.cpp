/*
 * Switches an object between hidden and its remembered state: _hasHide picks the branch, and
 * _needState carries the active flag from a hide to the next restore.
 */
#include "ui/button_cotroller.h"

#include "engine/core/scene_object.h"

void ButtonCotroller::Register(engine::ComponentRegistry& registry) {
  registry.Add<ButtonCotroller>("ButtonCotroller")
      .Base<KeyBoardButtonHandler>()
      .State("_hasHide", &ButtonCotroller::_hasHide)
      .State("_needState", &ButtonCotroller::_needState)
      .Method("ToggleActivateButton", &ButtonCotroller::ToggleActivateButton);
}

void ButtonCotroller::ToggleActivateButton() {
  engine::SceneObject& object = GetSceneObject();
  if (_hasHide) {
    // Must be read before the hide, or it would be false every time.
    _needState = object.ActiveSelf();
    object.SetActive(false);
  } else {
    object.SetActive(_needState);
  }
  _hasHide = !_hasHide;
}
