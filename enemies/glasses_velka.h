#pragma once
// GlassesVelka: the holder, on a child object of her model, of what a difficulty makes her wear on
// her head. SpawnGlasses puts a copy of the difficulty's attribute template under it; Delete
// removes the holder when the difficulty gives her nothing to wear.
#include "engine/core/behaviour.h"
#include "engine/core/component_registry.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

class GlassesVelka : public engine::Behaviour {
 public:
  static void Register(engine::ComponentRegistry& registry);

  // A copy of `glassesTemplate` as a child of this object, keeping the template's local pose;
  // nothing for an empty template.
  void SpawnGlasses(const engine::Ref<engine::SceneObject>& glassesTemplate);
  // Deactivates this object, then destroys it.
  void Delete();
};
