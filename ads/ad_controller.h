#pragma once
// AdController: a marker the scenes may carry next to their advertisement objects; it holds no
// data and does nothing.
#include "engine/core/behaviour.h"
#include "engine/core/component_registry.h"

class AdController : public engine::Behaviour {
 public:
  static void Register(engine::ComponentRegistry& registry);
};
