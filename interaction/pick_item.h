#pragma once
// PickItem: an item lying in the house that the hand can carry. The hand button gives it to
// RightHand, which makes it kinematic, holds it in front of the camera on the held-item layer and
// shows the throw button; a throw lets it fall in front of the player, back on its floor layer.
// A world object that needs it asks CanUseItem and, when it consumes it, calls
// FinishUsingItemInHand. Untouched items carry a marker effect until they are first taken.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/component_registry.h"
#include "engine/core/ref.h"
#include "engine/math/types.h"
#include "engine/physics/rigidbody.h"
#include "interaction/interaction.h"
#include "interaction/subject_interaction.h"

class RightHand;

class PickItem : public engine::Behaviour, public SubjectInteraction, public Interaction {
 public:
  static void Register(engine::ComponentRegistry& registry);

  // Takes the rigid body and spawns the marker (when a marker template is set).
  void OnCreate() override;

  // Every pick-up: removes the marker on the first one, then runs LateHandler. Called by
  // RightHand::PickUpItem, and by the hand button directly while IsPicked() is false.
  void HandlerAction() override;
  bool IsPicked() override { return _isPickedItem; }
  // `needId` is this item's own object and the item is in the hand now.
  bool CanUseItem(int needId) override;

  bool ItemIsHand() const { return IsHandled; }
  void SetItemIsHand(bool val) { IsHandled = val; }
  // The item held by the hand that last took this one; none when it was never picked up.
  PickItem* GetPickItemInToHand() const;
  void setRightHand(RightHand* rightHand);
  RightHand* GetRightHand() const { return _rightHand.Get(); }
  // The item is used up: the hand is emptied, then the item's object is removed.
  void FinishUsingItemInHand();
  // Deactivates the item's object, then destroys it.
  void Delete();

  // Subclass hooks: after every pick-up, and during a throw once the hand is already empty.
  virtual void LateHandler() {}
  virtual void BeforeTrowEvent() {}

  engine::Rigidbody* Rb() const { return rb.Get(); }

  // The item's own rigid body, taken on creation.
  engine::Ref<engine::Rigidbody> rb;
  // Designer-set: remember the parent at pick-up and return to it when thrown.
  bool IsSavedParent = false;
  // Designer-set: local pose in the hand (metres; Euler degrees).
  engine::Vector3 PlayerPosition{0.0f, 0.0f, 0.0f};
  engine::Vector3 PlayerRotate{0.0f, 0.0f, 0.0f};
  // The marker effect spawned on creation, until the first pick-up.
  engine::Ref<engine::SceneObject> _particleSystemGO;
  // Designer-set template of the marker effect; may be empty.
  engine::Ref<engine::SceneObject> _particleSystemPrefab;
  // True until the first pick-up.
  bool isFirstHandled = true;
  // The value of IsPicked(); a subclass may switch it off.
  bool _isPickedItem = true;
  // Designer-set name; no operation reads it.
  std::string _itemName;
  // The item is in the hand now.
  bool IsHandled = false;

 private:
  engine::Ref<RightHand> _rightHand;
};
