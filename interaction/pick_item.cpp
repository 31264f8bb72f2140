/*
 * Keeps the item's side of being carried: its marker, its held flag and a link to the hand.
 * Picking up does not set IsHandled here; that comes from outside through SetItemIsHand, and
 * CanUseItem relies on it.
 */
#include "interaction/pick_item.h"

#include "engine/core/engine.h"
#include "interaction/right_hand.h"

void PickItem::Register(engine::ComponentRegistry& registry) {
  registry.Add<PickItem>("PickItem")
      .Field("IsBlockedAction", &PickItem::IsBlockedAction)
      .Field("IsSavedParent", &PickItem::IsSavedParent)
      .Field("PlayerPosition", &PickItem::PlayerPosition)
      .Field("PlayerRotate", &PickItem::PlayerRotate)
      .Field("_particleSystemPrefab", &PickItem::_particleSystemPrefab)
      .Field("_isPickedItem", &PickItem::_isPickedItem)
      .Field("_itemName", &PickItem::_itemName)
      .State("rb", &PickItem::rb)
      .State("_particleSystemGO", &PickItem::_particleSystemGO)
      .State("isFirstHandled", &PickItem::isFirstHandled)
      .State("IsHandled", &PickItem::IsHandled)
      .State("_rightHand", &PickItem::_rightHand)
      .Getter("InstanceId", [](const PickItem& item) { return engine::Value(item.GetSceneObject().GetInstanceID()); })
      .Method("HandlerAction", &PickItem::HandlerAction)
      .Method("CanUseItem", &PickItem::CanUseItem)
      .Method("FinishUsingItemInHand", &PickItem::FinishUsingItemInHand)
      .Method("Delete", &PickItem::Delete);
}

void PickItem::OnCreate() {
  IsHandled = false;
  isFirstHandled = true;
  rb = GetComponent<engine::Rigidbody>();
  if (_particleSystemPrefab) {
    _particleSystemGO = GetSceneObject().GetEngine().Instantiate(*_particleSystemPrefab, &GetSceneObject());
  }
}

void PickItem::HandlerAction() {
  if (isFirstHandled) {
    if (_particleSystemGO) GetSceneObject().GetEngine().Destroy(_particleSystemGO.Get());
    isFirstHandled = false;
  }
  // Runs on every pick-up, after the marker is dealt with, so a subclass hook already sees
  // isFirstHandled as false.
  LateHandler();
}

// If this object's identifier is 42, CanUseItem(42) is true while the item is held and false once
// it is put down; another identifier gives false either way.
bool PickItem::CanUseItem(int needId) { return needId == GetSceneObject().GetInstanceID() && IsHandled; }

// The link to the hand is not cleared when the item leaves it, so the result may be a different
// item.
PickItem* PickItem::GetPickItemInToHand() const { return _rightHand ? _rightHand->GetCurrentItem() : nullptr; }

void PickItem::setRightHand(RightHand* rightHand) { _rightHand = rightHand; }

void PickItem::FinishUsingItemInHand() {
  // The hand lets go first, so that it is not left holding an object that is about to be
  // destroyed.
  if (_rightHand) _rightHand->EndUsedItem();
  Delete();
}

void PickItem::Delete() {
  engine::SceneObject& self = GetSceneObject();
  self.SetActive(false);
  self.GetEngine().Destroy(&self);
}
