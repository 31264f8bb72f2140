#pragma once
// ContactDispatcher: delivers one contact event of the physics world to the behaviours of the
// objects involved: on each side the collider's object and, when different, its body's object; every
// behaviour there, enabled or not, as long as the object is active.
#include <cstdint>
#include <unordered_map>

#include "engine/core/ref.h"
#include "engine/physics/contact_event.h"

namespace engine {
class Behaviour;
class Collider;
class PhysicsSystem;
class Rigidbody;
}  // namespace engine

namespace engine::internal {

class ContactDispatcher {
 public:
  using Departed = std::unordered_map<uint64_t, Ref<Collider>>;

  // `departed`: colliders that left the world before the step, still reachable for their exits.
  ContactDispatcher(const PhysicsSystem& system, const Departed& departed) : _system(system), _departed(departed) {}

  void Deliver(const ContactEvent& event) const;

 private:
  struct Side {
    Collider* TheCollider = nullptr;
    Rigidbody* Body = nullptr;
  };

  Side Resolve(const ColliderInfo& info, bool exit) const;
  template <class Hook>
  static void Notify(const Side& side, Hook&& hook);

  const PhysicsSystem& _system;
  const Departed& _departed;
};

}  // namespace engine::internal
