/*
 * Turns a click or key press into a call of RightHand's ThrowItem, which does nothing while the
 * hand is empty or locked.
 */
#include "interaction/throw_button.h"

#include "engine/core/time.h"
#include "interaction/right_hand.h"

void ThrowButton::Register(engine::ComponentRegistry& registry) {
  registry.Add<ThrowButton>("ThrowButton")
      .Base<ButtonCotroller>()
      .Field("_rightHand", &ThrowButton::_rightHand)
      .Method("Throw", &ThrowButton::Throw);
}

void ThrowButton::AfterAwake() { GetSceneObject().SetActive(false); }

void ThrowButton::Throw() {
  // A key press calls this directly, so a hidden button must be ruled out here.
  if (!GetSceneObject().ActiveSelf() || engine::Time::TimeScale() <= 0.0f) return;
  if (_rightHand) _rightHand->ThrowItem();
}
