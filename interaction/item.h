#pragma once
// Item: the base of readable objects (notes). It answers the hand as a carried item would, but it
// is no PickItem, so the hand button leaves the base itself alone; subclasses give it a use. It
// offers the marker effect that untouched items carry.
#include "engine/core/behaviour.h"
#include "engine/core/component_registry.h"
#include "engine/core/ref.h"
#include "interaction/subject_interaction.h"

class Item : public engine::Behaviour, public SubjectInteraction {
 public:
  static void Register(engine::ComponentRegistry& registry);

  // Removes the marker.
  void HandlerAction() override;
  bool IsPicked() override { return true; }
  // Spawns the marker as a child, when a marker template is set.
  void GenerateParticle();
  // On the first use only (while isFirstHandled): the marker goes for good.
  void RemoveParticle();

  engine::Ref<engine::SceneObject> _particleSystemGO;
  // Designer-set template of the marker effect; may be empty.
  engine::Ref<engine::SceneObject> _particleSystemPrefab;
  // Designer-set: only when true does the first use remove the marker.
  bool isFirstHandled = false;
};
