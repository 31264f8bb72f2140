#pragma once
// ZModel: marks the child object that renders her body; its renderer's material is her skin.
#include "engine/core/behaviour.h"
#include "engine/core/component_registry.h"
#include "engine/render/material.h"

class ZModel : public engine::Behaviour {
 public:
  static void Register(engine::ComponentRegistry& registry);

  // Sets the material of the renderer on this object; nothing without a renderer or a material.
  void SetSkin(const engine::MaterialRef& material);
};
