// The touch paths of FPSControllerPlayer: the touch device's, and the browser-on-a-touch-device
// variant. The screen is split by where a finger begins: the left quarter walks (the finger is the
// joystick's), the right half looks, the band between them is neither.
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/math/math.h"
#include "engine/ui/ui_system.h"
#include "player/fps_controller_player.h"

bool FPSControllerPlayer::IsOnControl(int fingerId) { return engine::UISystem::IsPointerOverUI(fingerId); }

void FPSControllerPlayer::GetTouchInput() {
  engine::Input* input = engine::Input::Current();
  if (!input) return;
  for (int i = 0; i < input->TouchCount(); ++i) {
    const engine::Touch& touch = input->GetTouch(i);
    switch (touch.Phase) {
      case engine::TouchPhase::Began:
        if (touch.Position.x > halfScreenWidth && !IsOnControl(touch.FingerId)) {
          if (rightFingerId == -1) rightFingerId = touch.FingerId;
          else beganUnCatchPosition = touch.Position.x;
        }
        if (touch.Position.x < LeftControlhalfScreenWidth && leftFingerId == -1) leftFingerId = touch.FingerId;
        break;
      case engine::TouchPhase::Moved:
        MovedTouch(touch, false);
        break;
      case engine::TouchPhase::Stationary:
        if (touch.FingerId == rightFingerId) lookInput = {0.0f, 0.0f};
        break;
      case engine::TouchPhase::Ended:
      case engine::TouchPhase::Canceled:
        EndedTouch(touch, false);
        break;
    }
  }
  if (leftFingerId != -1) Move();
}

void FPSControllerPlayer::MovedTouch(const engine::Touch& touch, bool browserLook) {
  // A second finger on the right half takes over the look only if nothing has moved since it
  // touched down; any move in between forgets its position.
  if (rightFingerId == -1 && touch.FingerId != leftFingerId && beganUnCatchPosition >= halfScreenWidth &&
      !IsOnControl(touch.FingerId)) {
    rightFingerId = touch.FingerId;
  }
  beganUnCatchPosition = 0.0f;
  if (touch.FingerId != rightFingerId) return;
  lookInput = touch.DeltaPosition * CameraSencivity * engine::Time::DeltaTime();
  if (browserLook) LookAroundWebGLMobile();
  else LookAround();
}

void FPSControllerPlayer::EndedTouch(const engine::Touch& touch, bool releaseJoystick) {
  if (touch.FingerId == leftFingerId) ReleaseMovementFinger(releaseJoystick);
  else if (touch.FingerId == rightFingerId) rightFingerId = -1;
}

void FPSControllerPlayer::ReleaseMovementFinger(bool releaseJoystick) {
  if (releaseJoystick && FixedJoystick) FixedJoystick->PointerUp(leftFingerId);
  leftFingerId = -1;
}

void FPSControllerPlayer::GetTouchInputWebGlMobilDevice() {
  engine::Input* input = engine::Input::Current();
  if (!input) return;
  int count = input->TouchCount();
  for (int i = 0; i < count; ++i) {
    const engine::Touch& touch = input->GetTouch(i);
    bool beganOrMoved = touch.Phase == engine::TouchPhase::Began || touch.Phase == engine::TouchPhase::Moved;
    if (beganOrMoved && touch.Position.x > halfScreenWidth && !IsOnControl(touch.FingerId)) {
      // A lone finger on the look side means the walking finger is gone, even if its release was never reported.
      if (count == 1 && leftFingerId != -1) ReleaseMovementFinger(true);
      if (rightFingerId == -1) {
        if (leftFingerId == touch.FingerId) ReleaseMovementFinger(true);
        rightFingerId = touch.FingerId;
      } else if (touch.Phase == engine::TouchPhase::Began) {
        beganUnCatchPosition = touch.Position.x;
      }
    }
    if (beganOrMoved && touch.Position.x < LeftControlhalfScreenWidth) {
      if (count == 1) rightFingerId = -1;
      if (leftFingerId == -1) {
        if (rightFingerId == touch.FingerId) rightFingerId = -1;
        leftFingerId = touch.FingerId;
      }
    }
    switch (touch.Phase) {
      case engine::TouchPhase::Moved:
        MovedTouch(touch, true);
        break;
      case engine::TouchPhase::Stationary:
        if (touch.FingerId == rightFingerId) lookInput = {0.0f, 0.0f};
        break;
      case engine::TouchPhase::Ended:
      case engine::TouchPhase::Canceled:
        EndedTouch(touch, true);
        break;
      case engine::TouchPhase::Began:
        break;
    }
  }
  if (leftFingerId != -1) Move();
}

void FPSControllerPlayer::LookAroundWebGLMobile() {
  cameraPitch = engine::math::Clamp(cameraPitch - lookInput.y, -90.0f, 90.0f);
  ApplyPitch(-cameraPitch);
  GetTransform().Rotate(engine::kVectorUp, -lookInput.x, engine::Space::Self);
}
