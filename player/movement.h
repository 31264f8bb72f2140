#pragma once
// Movement: moves its own object by movementVector every second, in world axes.
#include "engine/core/behaviour.h"
#include "engine/core/component_registry.h"
#include "engine/math/types.h"

class Movement : public engine::Behaviour {
 public:
  static void Register(engine::ComponentRegistry& registry);

  void OnFrame() override;

  // Designer-set: metres per second.
  engine::Vector3 movementVector{0.0f, 0.0f, 0.0f};
};
