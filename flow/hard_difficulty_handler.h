#pragma once
// HardDifficultyHandler: on the player object, the injured state of the hard difficulty. Each
// revival after a death leaves the player one speed unit slower; the first also switches on the
// head bob and the vignette of both cameras, later ones soften the vignette by half again each
// time; a medical box ends the state. On the other difficulties the handler removes the head bob,
// both effects and, half a second later, itself.
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/core/behaviour.h"
#include "engine/core/component_registry.h"
#include "engine/core/ref.h"
#include "engine/render/post_effect.h"
#include "player/fps_controller_player.h"

class HardDifficultyHandler : public engine::Behaviour {
 public:
  static void Register(engine::ComponentRegistry& registry);

  // Seconds before the handler removes itself on a difficulty other than hard.
  static constexpr float SELF_DESTROY_DELAY = 0.5f;
  // Factor of the main camera's vignette softness for each further damage.
  static constexpr float VIGNETTE_SOFTNESS_STEP = 1.5f;

  // Keeps the head bob (any behaviour), the effects of the main and the hiding camera and the
  // controller. Returns this handler on hard; otherwise removes what it was given and returns null.
  HardDifficultyHandler* Init(engine::Behaviour* playerDamage, engine::PostEffect* mobilePostProcessing,
                              engine::PostEffect* mobilePostProcessingHideCam, FPSControllerPlayer* fps);
  // Enters the injured state, or deepens it.
  void OnDamageState();
  // Ends the injured state.
  void OffDamageState();
  // Plays `audioClip` once on the audio source of this object, then ends the injured state.
  void OffDamageStateWithSound(std::shared_ptr<engine::AudioClip> audioClip);

  engine::Ref<engine::Behaviour> _playerDamage;
  engine::Ref<engine::PostEffect> _mobilePostProcessing;
  engine::Ref<engine::PostEffect> _mobilePostProcessingHidecam;
  engine::Ref<FPSControllerPlayer> _fps;
  // The next damage is the first of the injured state.
  bool isFirstDamage = true;

 private:
  engine::Routine DestroySelfLater();
  void SetEffectsEnabled(bool enabled);
};
