#pragma once
// PlayerDied: the push given to a falling death object (the final scene's strike). Before its
// first frame the object's rigid body gets an impulse of (3, 0, thrust) in world axes.
#include "engine/core/behaviour.h"
#include "engine/core/component_registry.h"
#include "engine/core/ref.h"
#include "engine/physics/rigidbody.h"

class PlayerDied : public engine::Behaviour {
 public:
  static void Register(engine::ComponentRegistry& registry);

  // Sideways part of the push, N·s.
  static constexpr float SIDE_IMPULSE = 3.0f;

  void OnStart() override;

  // Designer-set: the forward part of the push, N·s.
  float thrust = 5.0f;
  engine::Ref<engine::Rigidbody> rb;
};
