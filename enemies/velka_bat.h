#pragma once
// VelkaBat: on her weapon object (the bat, or the banana of the banana mode), beside a trigger
// volume. A door her weapon passes through opens for good when it is one enemies may open, so
// the doors on her route give way as she walks.
#include "engine/core/behaviour.h"
#include "engine/core/component_registry.h"

class VelkaBat : public engine::Behaviour {
 public:
  static void Register(engine::ComponentRegistry& registry);

  // Names by which a door is known: its registered type (subtypes included), the designer field
  // that marks it as one enemies may open, and the operation that opens it without a key.
  static constexpr const char* DOOR_TYPE = "Door";
  static constexpr const char* ENEMY_DOOR_FIELD = "_isOpenEnemyDoor";
  static constexpr const char* OPEN_KEYLESS_METHOD = "OpenDoorKeylessAccess";

  void OnTriggerEnter(engine::Collider& other) override;
};
