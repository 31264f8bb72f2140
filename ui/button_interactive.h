#pragma once
// ButtonInteractive: click effects of a button — its sound, and taking the button out of use for
// good or for a short while so that it is not pressed twice.
#include "engine/audio/audio_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/component_registry.h"
#include "engine/core/ref.h"
#include "engine/ui/controls.h"

class ButtonInteractive : public engine::Behaviour {
 public:
  static void Register(engine::ComponentRegistry& registry);

  // Seconds a button stays out of use after ClickEffectBlocikngTime.
  static constexpr float BLOCK_TIME = 0.7f;

  void OnCreate() override;

  // Plays the sound and makes the button non-interactive for good.
  void ClickEffectBlocking();
  // Plays the sound, makes the button non-interactive, and interactive again BLOCK_TIME later.
  void ClickEffectBlocikngTime();
  void ClickEffect();

 private:
  engine::Routine UnblockLater();
  void PlaySound();

  engine::Ref<engine::Button> _button;
  engine::Ref<engine::AudioSource> _audioSource;
};
