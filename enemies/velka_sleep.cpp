// An injector's hit: a full one puts her to sleep, an empty one hurts and angers her.
#include "enemies/velka.h"
#include "flow/data_static.h"

void Velka::OnTakeInject(bool isFully, float timeSleep) {
  if (_isSleep || _isAttack || PlayerIsDead()) return;
  SoundOuch();
  if (isFully) {
    const float time = DataStatic::CurrentDifficulty == DataStatic::DifficultyHard ? timeSleep * HARD_SLEEP_FACTOR : timeSleep;
    StartRoutine(Sleep(time));
    return;
  }
  if (DataStatic::CurrentDifficulty == DataStatic::DifficultyGhost) return;
  // She walks to where the player stands.
  ResetAlarm();
  AlarmPlayer();
}

engine::Routine Velka::Sleep(float timeSleep) {
  _isSleep = true;
  if (_audioSource && _audioFail) _audioSource->PlayOneShot(_audioFail);
  ClearPath();
  SetAnimation(FAIL);
  if (timeSleep > 0.0f) {
    co_await engine::WaitSeconds(timeSleep);
    SetAnimation(IDLE);
    co_await engine::WaitSeconds(WAKE_IDLE_SECONDS);
    _isSleep = false;
    ResetAlarm();
    PatrolTerritory();
    co_await engine::WaitNextFrame();
  } else {
    // Nothing else clears _isSleep: she stays asleep for the rest of the scene.
    co_await engine::WaitNextFrame();
  }
}

void Velka::SoundOuch() {
  if (_audioSource && _audioOuch) _audioSource->PlayOneShot(_audioOuch);
}
