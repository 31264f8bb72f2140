#pragma once
// PlayerFooter: the marker on the player's foot collider. Trigger volumes recognise the player by
// a PlayerFooter on the collider that enters them and reach the player's state and controller
// through it. Its object needs a kinematic rigid body, so that static trigger volumes report it.
#include "engine/core/behaviour.h"
#include "engine/core/component_registry.h"

class FPSControllerPlayer;
class PlayerState;

class PlayerFooter : public engine::Behaviour {
 public:
  static void Register(engine::ComponentRegistry& registry);

  // On this object or its nearest parent that has one; null when none has.
  PlayerState* GetPlayerState() const;
  FPSControllerPlayer* GetFPSControllerPlayer() const;
};
