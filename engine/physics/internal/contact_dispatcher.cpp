/*
 * Turns the user ids in one contact event back into components and calls the matching handlers.
 * Deliver resolves both sides before it notifies either, gives up if a collider cannot be found,
 * then picks the handler by event kind. Each side is told about the other: the behaviours on A's
 * side receive B's collider, and the reverse.
 */
#include "engine/physics/internal/contact_dispatcher.h"

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"

namespace engine::internal {

// A collider the system no longer knows is looked up among the departed for exits only; for an
// enter it stays null and Deliver drops the event.
ContactDispatcher::Side ContactDispatcher::Resolve(const ColliderInfo& info, bool exit) const {
  Side side;
  side.TheCollider = _system.FindCollider(info.ColliderUserId);
  if (!side.TheCollider && exit) {
    const auto it = _departed.find(info.ColliderUserId);
    if (it != _departed.end()) side.TheCollider = it->second.Get();
  }
  if (!info.Body.IsNull()) side.Body = _system.FindRigidbody(info.BodyUserId);
  return side;
}

template <class Hook>
void ContactDispatcher::Notify(const Side& side, Hook&& hook) {
  SceneObject* objects[2] = {&side.TheCollider->GetSceneObject(), nullptr};
  // A body on the collider's own object adds no second entry, so the behaviours there hear the
  // event once, not twice.
  if (side.Body && &side.Body->GetSceneObject() != objects[0]) objects[1] = &side.Body->GetSceneObject();
  for (SceneObject* object : objects) {
    // An earlier handler may have deactivated the object; inactive objects get no messages.
    if (!object || !object->ActiveInHierarchy()) continue;
    for (Behaviour* behaviour : object->GetComponents<Behaviour>()) hook(*behaviour);
  }
}

void ContactDispatcher::Deliver(const ContactEvent& event) const {
  const bool exit = !event.IsEnter();
  const Side a = Resolve(event.A, exit);
  const Side b = Resolve(event.B, exit);
  // A side whose component is gone (freed at the end of the frame it was destroyed in) cannot be
  // named to the other side, so such an exit is not delivered.
  if (!a.TheCollider || !b.TheCollider) return;
  switch (event.Kind) {
    case ContactKind::TriggerEnter:
      Notify(a, [&](Behaviour& behaviour) { behaviour.OnTriggerEnter(*b.TheCollider); });
      Notify(b, [&](Behaviour& behaviour) { behaviour.OnTriggerEnter(*a.TheCollider); });
      break;
    case ContactKind::TriggerExit:
      Notify(a, [&](Behaviour& behaviour) { behaviour.OnTriggerExit(*b.TheCollider); });
      Notify(b, [&](Behaviour& behaviour) { behaviour.OnTriggerExit(*a.TheCollider); });
      break;
    case ContactKind::CollisionEnter: {
      Collision forA;
      forA.OtherCollider = b.TheCollider;
      forA.OtherRigidbody = b.Body;
      forA.RelativeVelocity = event.RelativeVelocity;
      forA.Contacts.push_back({event.Point, event.Normal});
      // The event describes A relative to B, so B's copy negates both vectors: a normal of (0, 1,
      // 0) for A reaches B as (0, -1, 0).
      Collision forB;
      forB.OtherCollider = a.TheCollider;
      forB.OtherRigidbody = a.Body;
      forB.RelativeVelocity = -event.RelativeVelocity;
      forB.Contacts.push_back({event.Point, -event.Normal});
      Notify(a, [&](Behaviour& behaviour) { behaviour.OnCollisionEnter(forA); });
      Notify(b, [&](Behaviour& behaviour) { behaviour.OnCollisionEnter(forB); });
      break;
    }
    case ContactKind::CollisionExit:
      break;
  }
}

}  // namespace engine::internal
