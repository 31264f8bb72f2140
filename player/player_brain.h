#pragma once
// PlayerBrain: the player's block toggle and throw command. Hiding places and the doll game raise
// PlayerBlockToggle expecting the player to be blocked or released; the scene binds the toggles
// it needs to it (the controller's, the hand's, the visibility's).
#include "engine/core/behaviour.h"
#include "engine/core/component_registry.h"
#include "engine/core/event_list.h"
#include "engine/core/ref.h"

class RightHand;

class PlayerBrain : public engine::Behaviour {
 public:
  static void Register(engine::ComponentRegistry& registry);

  void OnCreate() override;

  // Invokes PlayerBlockToggle.
  void BlockToggle();
  // Drops the held item, if any.
  void ThrowItemCommand();

  // Designer-bound toggles.
  engine::EventList PlayerBlockToggle;
  // Designer-set: carries the hand.
  engine::Ref<engine::SceneObject> RightHand;
  engine::Ref<::RightHand> _rightHand;
};
