/*
 * Plays a button's click sound and blocks the button, either until other code enables it or until
 * a routine does so 0.7 s later. Both effects use the references that OnCreate looks up, and work
 * without a sound source or a button.
 */
#include "ui/button_interactive.h"

void ButtonInteractive::Register(engine::ComponentRegistry& registry) {
  registry.Add<ButtonInteractive>("ButtonInteractive")
      .Method("ClickEffectBlocking", &ButtonInteractive::ClickEffectBlocking)
      .Method("ClickEffectBlocikngTime", &ButtonInteractive::ClickEffectBlocikngTime)
      .Method("ClickEffect", &ButtonInteractive::ClickEffect);
}

void ButtonInteractive::OnCreate() {
  _button = GetComponent<engine::Button>();
  _audioSource = GetComponent<engine::AudioSource>();
}

void ButtonInteractive::ClickEffectBlocking() {
  PlaySound();
  if (_button) _button->SetInteractable(false);
}

void ButtonInteractive::ClickEffectBlocikngTime() {
  PlaySound();
  if (_button) _button->SetInteractable(false);
  StartRoutine(UnblockLater());
}

void ButtonInteractive::ClickEffect() {}

engine::Routine ButtonInteractive::UnblockLater() {
  co_await engine::WaitSeconds(BLOCK_TIME);
  // Checked again after the wait, since the button may have been destroyed in the meantime.
  if (_button) _button->SetInteractable(true);
}

void ButtonInteractive::PlaySound() {
  if (_audioSource && _audioSource->IsActiveAndEnabled()) _audioSource->Play();
}
