#pragma once
// DropItem: a fragile object standing somewhere. The hand pushes it off its place (along the
// world's negative z axis); when it lands on the ground it breaks into pieces, sounds, alarms the
// enemies through AlarmVelka and is removed a little later. Every landing before it is gone
// repeats the break, the sound and the alarm.
#include "engine/core/behaviour.h"
#include "engine/core/component_registry.h"
#include "engine/core/event_list.h"
#include "engine/core/layers.h"
#include "engine/core/ref.h"
#include "engine/math/types.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "interaction/subject_interaction.h"

class DropItem : public engine::Behaviour, public SubjectInteraction {
 public:
  static void Register(engine::ComponentRegistry& registry);

  // The push, N·s in world axes.
  static inline const engine::Vector3 PUSH_IMPULSE{0.0f, 0.0f, -3.2f};
  // Seconds the broken pieces of one landing stay.
  static constexpr float PIECES_SECONDS = 5.0f;
  // Seconds added to TimeDropItem before the landed object is removed.
  static constexpr float REMOVE_EXTRA_SECONDS = 1.0f;

  void OnCreate() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

  // Pushes it off, once, with the tip that tells the player to hide.
  void HandlerAction() override;
  bool IsPicked() override { return false; }

  // Designer-set: seconds from landing to removal, minus REMOVE_EXTRA_SECONDS.
  float TimeDropItem = 0.0f;
  // Designer-set template of the broken pieces.
  engine::Ref<engine::SceneObject> DropPrefab;
  // Designer-set: the intact model, hidden when it lands.
  engine::Ref<engine::SceneObject> HideChild;
  // Designer-bound: the enemies' alarm.
  engine::EventList AlarmVelka;
  // Designer-set: what counts as the ground.
  engine::LayerMask GroundMask;

  engine::Ref<engine::Rigidbody> _rigidbody;
};
