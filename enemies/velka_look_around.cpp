// The look-around at an alarm point: she stands, shouts on every other one, and sees with the
// look-around values for TimeAlarmPatrol seconds.
#include "enemies/velka.h"
#include "engine/core/time.h"
#include "engine/math/random.h"

engine::Routine Velka::LookAround() {
  _isAlarm = false;
  _isLookAround = true;
  if (_alarmAudioClipisPlayed) {
    _alarmAudioClipisPlayed = false;
  } else {
    _alarmAudioClipisPlayed = true;
    if (_audioSource) {
      _audioSource->MaxDistance = ALARM_AUDIO_DISTANCE;
      // A pick from an empty list of shouts plays nothing; the alternation goes on all the same.
      if (!_audioAlarm.empty()) {
        const std::shared_ptr<engine::AudioClip>& shout =
            _audioAlarm[engine::Random::Range(0, static_cast<int>(_audioAlarm.size()))];
        if (shout) _audioSource->PlayOneShot(shout);
      }
    }
  }
  SetAnimation(LOOK_AROUND);

  // Each run restores what it saved at its own start, also when runs overlap.
  const float savedDistance = VisibleConstantDistance;
  const float savedAngle = LookAngle;
  float timer = TimeAlarmPatrol;
  VisibleConstantDistance = _alarmConstantDistance;
  LookAngle = _alarmConstantAngle;
  while (true) {
    if (timer <= 0.0f) break;
    // A request that arrives in the frame the timer runs out stays for the next look-around.
    if (_endLookArond) {
      _endLookArond = false;
      break;
    }
    co_await engine::WaitNextFrame();
    timer -= engine::Time::DeltaTime();
  }
  EndLookAround(savedDistance, savedAngle);
}

void Velka::EndLookAround(float distance, float angle) {
  if (_audioSource) _audioSource->MaxDistance = _maxDistanceAudioDefault;
  LookAngle = angle;
  VisibleConstantDistance = distance;
  _isLookAround = false;
}
