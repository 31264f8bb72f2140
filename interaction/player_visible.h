#pragma once
// PlayerVisible: the targeting ray of the player's main camera. While it runs, each frame casts one
// ray from the camera along its view, and shows the hand button exactly while the first collider
// hit is strictly nearer than _interactionDistance and its object carries an unblocked
// SubjectInteraction. The hand button's action (RunActivePlayer) then gives a carried item to the
// hand or calls the object's HandlerAction. While the ray is stopped the last target and the
// button's visibility stay as they were.
#include "engine/core/behaviour.h"
#include "engine/core/component_registry.h"
#include "engine/core/layers.h"
#include "engine/core/ref.h"
#include "interaction/subject_interaction.h"

class RightHand;

class PlayerVisible : public engine::Behaviour {
 public:
  static void Register(engine::ComponentRegistry& registry);

  static constexpr float DEFAULT_MAX_DISTANCE_RAY = 4.0f;
  static constexpr float DEFAULT_INTERACTION_DISTANCE = 1.6f;

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;

  void StartRayCast() { _needRaycast = true; }
  void StopRayCast() { _needRaycast = false; }
  // The hand button's action. It relies on the per-frame targeting and does not test
  // IsBlockedAction again: each HandlerAction tests its own state.
  void RunActivePlayer();
  // The same as RightHand::getIdLayer; not used here.
  static int getIdLayer(int layerValue);

  // Designer-set: the layers the ray can hit (the held-item layer is expected to be left out).
  engine::LayerMask layerMask;
  // Designer-set: the on-screen hand button.
  engine::Ref<engine::SceneObject> HandButton;
  // Designer-set: length of the ray, metres.
  float MaxDistanceRay = DEFAULT_MAX_DISTANCE_RAY;
  // The current target; empty when there is none.
  engine::Ref<SubjectInteraction> _action;
  // Designer-set: the object carrying the RightHand.
  engine::Ref<engine::SceneObject> RightHand;
  // Designer-set: a hit counts only when strictly nearer than this, metres.
  float _interactionDistance = DEFAULT_INTERACTION_DISTANCE;
  engine::Ref<::RightHand> _rightHand;
  // The ray runs only while this is true; it stays as set before creation.
  bool _needRaycast = false;

 private:
  void FindRightHand();
  // No target: the hand button hides.
  void Clear();
};
