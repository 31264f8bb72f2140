/*
 * Finds what the player is looking at each frame and keeps it in _action, which a later press of
 * the hand button acts on. The target and the button change together: a usable hit sets one and
 * shows the other, and anything else clears both. While _needRaycast is false, OnFrame leaves both
 * as they were.
 */
#include "interaction/player_visible.h"

#include "engine/physics/physics.h"
#include "interaction/pick_item.h"
#include "interaction/right_hand.h"

void PlayerVisible::Register(engine::ComponentRegistry& registry) {
  registry.Add<PlayerVisible>("PlayerVisible")
      .Field("layerMask", &PlayerVisible::layerMask)
      .Field("HandButton", &PlayerVisible::HandButton)
      .Field("MaxDistanceRay", &PlayerVisible::MaxDistanceRay)
      .Field("RightHand", &PlayerVisible::RightHand)
      .Field("_interactionDistance", &PlayerVisible::_interactionDistance)
      .State("_action", &PlayerVisible::_action)
      .State("_rightHand", &PlayerVisible::_rightHand)
      .State("_needRaycast", &PlayerVisible::_needRaycast)
      .Method("StartRayCast", &PlayerVisible::StartRayCast)
      .Method("StopRayCast", &PlayerVisible::StopRayCast)
      .Method("RunActivePlayer", &PlayerVisible::RunActivePlayer);
}

void PlayerVisible::FindRightHand() {
  // The member RightHand hides the class of the same name inside this class, hence the leading ::
  // on the type.
  if (RightHand) _rightHand = RightHand->GetComponent<::RightHand>();
}

void PlayerVisible::OnCreate() { FindRightHand(); }

void PlayerVisible::OnStart() { FindRightHand(); }

void PlayerVisible::OnFrame() {
  if (!_needRaycast) return;
  const engine::Transform& view = GetTransform();
  engine::RaycastHit hit;
  // MaxDistanceRay limits the cast and _interactionDistance limits the reach. With 10 and 2, a hit
  // at 1.9 counts, while one at exactly 2 clears the target.
  if (engine::Physics::Raycast(view.Position(), view.Forward(), hit, MaxDistanceRay, layerMask.value) &&
      hit.Distance < _interactionDistance) {
    // Only the hit object itself counts, not its parents or children.
    engine::SceneObject* object = hit.GetSceneObject();
    _action = object ? object->GetComponent<SubjectInteraction>() : nullptr;
    if (_action && !_action->IsBlockedAction) {
      if (HandButton) HandButton->SetActive(true);
      return;
    }
  }
  // Reached on a miss, a hit out of reach, an object without SubjectInteraction or a blocked one,
  // so a blocked target is dropped as well.
  Clear();
}

void PlayerVisible::Clear() {
  _action = nullptr;
  if (HandButton) HandButton->SetActive(false);
}

void PlayerVisible::RunActivePlayer() {
  SubjectInteraction* action = _action.Get();
  if (!action) return;
  if (action->IsPicked()) {
    // Another object that answers true is not something the hand can hold.
    PickItem* item = dynamic_cast<PickItem*>(action);
    if (item && _rightHand) _rightHand->PickUpItem(item);
    // HandlerAction is not called from here for objects that answer true; for a PickItem,
    // RightHand::PickUpItem does that.
    return;
  }
  action->HandlerAction();
}

int PlayerVisible::getIdLayer(int layerValue) { return ::RightHand::getIdLayer(layerValue); }
