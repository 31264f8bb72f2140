#pragma once
// LightImprove: keeps the shadow bias of the light on its own object at setBias.
#include "engine/core/behaviour.h"
#include "engine/core/component_registry.h"

class LightImprove : public engine::Behaviour {
 public:
  static void Register(engine::ComponentRegistry& registry);

  void OnFrame() override;

  // Designer-set.
  float setBias = -1.0f;
};
