/*
 * Moves an item between the scene and the hand and keeps the hand's record of it. PickUpItem notes
 * the item's parent and layer before changing them, ThrowItem puts them back, and EndUsedItem
 * clears the record. OnStart works out the held-item layer from the designer's mask, so it has to
 * run before the first pick-up for the item to change layer.
 */
#include "interaction/right_hand.h"

#include "engine/core/log.h"
#include "engine/math/math.h"
#include "engine/physics/rigidbody.h"
#include "interaction/pick_item.h"

void RightHand::Register(engine::ComponentRegistry& registry) {
  registry.Add<RightHand>("RightHand")
      .Field("ThrowingEvent", &RightHand::ThrowingEvent)
      .Field("BreakButton", &RightHand::BreakButton)
      .Field("maskVisibleForItem", &RightHand::maskVisibleForItem)
      .State("_idLayerVisibleForItem", &RightHand::_idLayerVisibleForItem)
      .State("_itemInToHand", &RightHand::_itemInToHand)
      .State("_currentItem", &RightHand::_currentItem)
      .State("_idLayerVisibleForItemOnFloor", &RightHand::_idLayerVisibleForItemOnFloor)
      .State("_isBlockPlayer", &RightHand::_isBlockPlayer)
      .State("oldParent", &RightHand::oldParent)
      .Method("ThrowItem", static_cast<void (RightHand::*)()>(&RightHand::ThrowItem))
      .Method("EndUsedItem", &RightHand::EndUsedItem)
      .Method("LockToggle", &RightHand::LockToggle);
}

void RightHand::OnStart() {
  _idLayerVisibleForItem = getIdLayer(maskVisibleForItem.value);
  if (_idLayerVisibleForItem < 0) {
    engine::LogWarning("RightHand at '" + GetSceneObject().GetPath() +
                       "': maskVisibleForItem holds no layer; held items keep their own layer");
  }
}

int RightHand::getIdLayer(int layerValue) {
  if (layerValue <= 0) return -1;
  int steps = 0;
  // Each halving drops the lowest bit, so the steps count the bits up to the highest one set: 256
  // takes nine steps to reach 0 and gives 8, and 5 takes three and gives 2.
  while (layerValue > 0) {
    layerValue /= 2;
    ++steps;
  }
  return steps - 1;
}

void RightHand::SetLayerWithChildren(engine::SceneObject& object, int layer) {
  // A mask without a layer gives -1: the item then keeps the layers it has.
  if (layer < 0 || layer >= engine::Layers::COUNT) return;
  object.SetLayer(layer);
  for (engine::Transform* child : object.GetTransform().Children()) child->GetSceneObject().SetLayer(layer);
}

void RightHand::SetBreakButtonVisible(bool visible) {
  if (BreakButton) BreakButton->SetActive(visible);
}

void RightHand::PickUpItem(PickItem* item) {
  if (_isBlockPlayer || !item) return;
  if (_currentItem) {
    ThrowItem(_currentItem.Get());
  } else if (_itemInToHand) {
    // The held item was destroyed elsewhere: only the hand's record remains.
    EndUsedItem();
  }
  engine::SceneObject& object = item->GetSceneObject();
  engine::Transform& itemTransform = object.GetTransform();
  // After a throw or EndUsedItem oldParent is empty, so an item that does not save its parent is
  // later thrown without one.
  if (item->IsSavedParent) {
    engine::Transform* parent = itemTransform.Parent();
    oldParent = parent ? &parent->GetSceneObject() : nullptr;
  }
  item->setRightHand(this);
  // Read before SetLayerWithChildren below overwrites it. A throw gives this one layer to the item
  // and its direct children alike.
  _idLayerVisibleForItemOnFloor = object.GetLayer();
  _itemInToHand = true;
  item->IsHandled = true;
  _currentItem = item;
  if (engine::Rigidbody* body = item->Rb()) {
    body->SetVelocity(engine::Vector3(0.0f));
    body->SetAngularVelocity(engine::Vector3(0.0f));
    body->SetKinematic(true);
  }
  itemTransform.SetParent(&GetTransform(), false);
  itemTransform.SetLocalPosition(item->PlayerPosition);
  itemTransform.SetLocalRotation(engine::math::Euler(item->PlayerRotate));
  SetLayerWithChildren(object, _idLayerVisibleForItem);
  item->HandlerAction();
  SetBreakButtonVisible(true);
}

void RightHand::ThrowItem() {
  if (_currentItem) ThrowItem(_currentItem.Get());
}

void RightHand::ThrowItem(PickItem* item) {
  if (_isBlockPlayer || !item) return;
  engine::SceneObject& object = item->GetSceneObject();
  SetLayerWithChildren(object, _idLayerVisibleForItemOnFloor);
  if (engine::Rigidbody* body = item->Rb()) {
    body->SetKinematic(false);
    body->AddForce(GetTransform().Forward() * THROW_SPEED, engine::ForceMode::VelocityChange);
  }
  // Has to come before EndUsedItem, which clears oldParent.
  object.GetTransform().SetParent(oldParent ? &oldParent->GetTransform() : nullptr, true);
  // The hand is already empty when BeforeTrowEvent and the ThrowingEvent listeners run; IsHandled
  // is still true during the first and false for the second.
  EndUsedItem();
  item->BeforeTrowEvent();
  item->IsHandled = false;
  ThrowingEvent.Invoke();
}

void RightHand::EndUsedItem() {
  SetBreakButtonVisible(false);
  _itemInToHand = false;
  _currentItem = nullptr;
  oldParent = nullptr;
}

// Leaves the layer, parent, body and throw button untouched, and works even while the hand is
// locked.
void RightHand::SaveChildItem(PickItem* item) {
  if (!item) return;
  _itemInToHand = true;
  item->IsHandled = true;
  _currentItem = item;
}
