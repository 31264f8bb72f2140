#pragma once
// DifficultyStarter: holds the one border that marks the chosen difficulty button, shared by the
// three buttons, so that exactly one border is visible.
#include "engine/core/behaviour.h"
#include "engine/core/component_registry.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

class DifficultyStarter : public engine::Behaviour {
 public:
  static void Register(engine::ComponentRegistry& registry);

  // Deactivates and destroys the border now held (if any) and holds `border` instead.
  void ResetBorder(engine::SceneObject* border);

  // The border now shown.
  engine::Ref<engine::SceneObject> _diffucultyBorder;
};
