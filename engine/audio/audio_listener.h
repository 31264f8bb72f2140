#pragma once
// AudioListener: where the player's ears are, usually on the camera. The most recently enabled
// listener that is still active and enabled is the one that hears; with none, nothing is heard.
// The static volume is the game's master volume (0..1, default 1), kept across scenes.
#include "engine/core/behaviour.h"

namespace engine {

class AudioSystem;
class ComponentRegistry;

class AudioListener : public Behaviour {
 public:
  static void Register(ComponentRegistry& registry);

  // Master volume for everything heard, 0..1 (clamped); process-wide.
  static float GetVolume();
  static void SetVolume(float volume);

  void OnEnable() override;
  void OnDisable() override;

 private:
  AudioSystem* _system = nullptr;
};

}  // namespace engine
