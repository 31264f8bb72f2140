#pragma once
// PhysicsSystem: the engine's physics. It owns the PhysicsWorld and, at every fixed step:
//   1. gives the world the transform edits made since the last step (poses of static colliders,
//      colliders' poses relative to their bodies, teleports of bodies, scales, layers) — so a query
//      made right after moving a transform still sees the old pose;
//   2. runs one world step;
//   3. writes the poses of moving bodies to their transforms;
//   4. calls OnTriggerEnter / OnTriggerExit / OnCollisionEnter on every behaviour, enabled or not, of
//      each side's collider object and, when different, its rigid body's object. A collider that was
//      disabled or deactivated ends its trigger pairs with an exit at the next step, so trigger zones
//      never keep a departed object inside.
// The collider and body components register themselves while enabled.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/system.h"
#include "engine/physics/contact_event.h"
#include "engine/physics/physics_world.h"

namespace engine {

class CharacterController;
class Collider;
class Rigidbody;
class SceneObject;

class PhysicsSystem : public System {
 public:
  // Also publishes the layer names and tags to the engine's layer table.
  explicit PhysicsSystem(const WorldSettings& settings = {});
  ~PhysicsSystem() override;

  // The physics system of the current engine; null when it has none.
  static PhysicsSystem* Current();

  PhysicsWorld& World() { return _world; }
  const PhysicsWorld& World() const { return _world; }

  void OnPhysicsStep(float fixedDelta) override;

  // The component behind a world owner value; null once it left the world.
  Collider* FindCollider(uint64_t userId) const;
  Rigidbody* FindRigidbody(uint64_t userId) const;

  // Called by the components while they are enabled.
  void Add(Rigidbody& body);
  void Remove(Rigidbody& body);
  void Add(Collider& collider);
  void Remove(Collider& collider);
  // A shape setting or the trigger flag changed.
  void Refresh(Collider& collider);
  void Add(CharacterController& controller);
  void Remove(CharacterController& controller);

 private:
  void SyncToWorld();
  void SyncFromWorld();
  void Dispatch(const std::vector<ContactEvent>& events, const std::unordered_map<uint64_t, Ref<Collider>>& departed);
  // The nearest body on the collider's object or a parent that is in the world.
  Rigidbody* FindOwnerBody(const Collider& collider) const;
  // Puts the collider on its owner body (or makes it static) with its current pose.
  void Attach(Collider& collider, Rigidbody* body);

  PhysicsWorld _world;
  std::vector<Rigidbody*> _bodies;
  std::vector<Collider*> _colliders;  // colliders with a shape (not character controllers)
  std::vector<CharacterController*> _controllers;
  std::unordered_map<uint64_t, Collider*> _colliderByUser;
  std::unordered_map<uint64_t, Rigidbody*> _bodyByUser;
  std::unordered_map<uint64_t, Ref<Collider>> _departed;  // left the world since the last step
  uint64_t _syncedEdits = ~0ull;  // the transform edit count after the last sync
};

}  // namespace engine
