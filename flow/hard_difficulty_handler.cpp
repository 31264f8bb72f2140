/*
 * Carries the player's injured state from its set-up to its end. Init must run first, because it
 * stores the references the later calls use and decides by the current difficulty whether the
 * handler stays. After that isFirstDamage separates entering the state from deepening it:
 * OnDamageState clears it and OffDamageState sets it again.
 */
#include "flow/hard_difficulty_handler.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "flow/data_static.h"

void HardDifficultyHandler::Register(engine::ComponentRegistry& registry) {
  registry.Add<HardDifficultyHandler>("HardDifficultyHandler")
      .State("isFirstDamage", &HardDifficultyHandler::isFirstDamage)
      .Method("OnDamageState", &HardDifficultyHandler::OnDamageState)
      .Method("OffDamageState", &HardDifficultyHandler::OffDamageState);
}

HardDifficultyHandler* HardDifficultyHandler::Init(engine::Behaviour* playerDamage,
                                                   engine::PostEffect* mobilePostProcessing,
                                                   engine::PostEffect* mobilePostProcessingHideCam,
                                                   FPSControllerPlayer* fps) {
  _playerDamage = playerDamage;
  _mobilePostProcessing = mobilePostProcessing;
  _mobilePostProcessingHidecam = mobilePostProcessingHideCam;
  _fps = fps;
  if (DataStatic::CurrentDifficulty == DataStatic::DifficultyHard) return this;
  engine::Engine& engine = GetSceneObject().GetEngine();
  if (_playerDamage) engine.Destroy(_playerDamage.Get());
  if (_mobilePostProcessing) engine.Destroy(_mobilePostProcessing.Get());
  if (_mobilePostProcessingHidecam) engine.Destroy(_mobilePostProcessingHidecam.Get());
  // The removal waits in a routine, so this object still exists when Init returns; the null result
  // already tells the caller not to keep the handler.
  StartRoutine(DestroySelfLater());
  return nullptr;
}

engine::Routine HardDifficultyHandler::DestroySelfLater() {
  co_await engine::WaitSeconds(SELF_DESTROY_DELAY);
  GetSceneObject().GetEngine().Destroy(this);
}

void HardDifficultyHandler::OnDamageState() {
  if (_fps) _fps->SetDecelerationOneStep();
  if (isFirstDamage) {
    isFirstDamage = false;
    SetEffectsEnabled(true);
  } else if (_mobilePostProcessing) {
    // Each further damage multiplies the current value, so a softness of 0.2 becomes 0.3 and then
    // 0.45.
    _mobilePostProcessing->vignetteSoftness *= VIGNETTE_SOFTNESS_STEP;
  }
}

void HardDifficultyHandler::OffDamageState() {
  isFirstDamage = true;
  SetEffectsEnabled(false);
  if (_fps) _fps->ResetDeceleration();
}

void HardDifficultyHandler::OffDamageStateWithSound(std::shared_ptr<engine::AudioClip> audioClip) {
  // The sound is optional: without an audio source the state still ends.
  if (engine::AudioSource* source = GetComponent<engine::AudioSource>()) source->PlayOneShot(std::move(audioClip));
  OffDamageState();
}

void HardDifficultyHandler::SetEffectsEnabled(bool enabled) {
  // Each reference is tested by itself, so a player that lacks one of the effects still gets the
  // others.
  if (_playerDamage) _playerDamage->SetEnabled(enabled);
  if (_mobilePostProcessing) _mobilePostProcessing->SetEnabled(enabled);
  if (_mobilePostProcessingHidecam) _mobilePostProcessingHidecam->SetEnabled(enabled);
}
