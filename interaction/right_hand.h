#pragma once
// RightHand: the player's hand, which holds at most one PickItem in front of the camera. Taking an
// item makes it kinematic, a child of the hand at the item's own pose, and moves it (and its
// direct children) to the one layer on which held items are drawn; the throw button shows while
// it holds one. A throw gives the item back to physics, to its floor layer and (for items that
// save it) to its former parent, with a small push along the hand's forward direction.
//
// While locked (LockToggle) the hand neither takes nor throws: it stays as it is.
#include "engine/core/behaviour.h"
#include "engine/core/component_registry.h"
#include "engine/core/event_list.h"
#include "engine/core/layers.h"
#include "engine/core/ref.h"

class PickItem;

class RightHand : public engine::Behaviour {
 public:
  static void Register(engine::ComponentRegistry& registry);

  // Speed (m/s) given to a thrown item along the hand's forward direction, independent of mass.
  static constexpr float THROW_SPEED = 0.2f;

  void OnStart() override;

  // Puts `item` into the hand; an item already held is thrown first.
  void PickUpItem(PickItem* item);
  // Throws the held item, if any.
  void ThrowItem();
  void ThrowItem(PickItem* item);
  // Empties the hand without throwing: the held item is being consumed.
  void EndUsedItem();
  PickItem* GetCurrentItem() const { return _currentItem.Get(); }
  // Records `item` as held without moving it.
  void SaveChildItem(PickItem* item);
  void LockToggle() { _isBlockPlayer = !_isBlockPlayer; }
  bool getLockedState() const { return _isBlockPlayer; }
  // The number of the highest set bit of `layerValue`; -1 for 0 or a negative value.
  static int getIdLayer(int layerValue);

  // Invoked after every throw.
  engine::EventList ThrowingEvent;
  // Designer-set: the throw button, shown while an item is held.
  engine::Ref<engine::SceneObject> BreakButton;
  // Designer-set: the one layer on which a held item is drawn (left out of the targeting ray).
  engine::LayerMask maskVisibleForItem;

  int _idLayerVisibleForItem = -1;
  bool _itemInToHand = false;
  engine::Ref<PickItem> _currentItem;
  // The layer the held item had on the floor.
  int _idLayerVisibleForItemOnFloor = 0;
  bool _isBlockPlayer = false;
  // The held item's parent before pick-up (items that save it), or none.
  engine::Ref<engine::SceneObject> oldParent;

 private:
  // The object and its direct children, one level only.
  static void SetLayerWithChildren(engine::SceneObject& object, int layer);
  void SetBreakButtonVisible(bool visible);
};
