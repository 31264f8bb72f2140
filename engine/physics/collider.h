#pragma once
// Collider: the base of the collider components. A collider moves with the nearest enabled Rigidbody
// on its object or a parent (its pose relative to that body's object follows the transforms), and is
// static without one. Its object's layer and lossy scale apply. Changes of its transform reach the
// physics world right before the next physics step (PhysicsSystem).
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/math/types.h"
#include "engine/physics/collider_shape.h"
#include "engine/physics/physics_ids.h"

namespace engine {

class ComponentRegistry;
class PhysicsSystem;
class Rigidbody;

class Collider : public Behaviour {
 public:
  ~Collider() override;
  static void Register(ComponentRegistry& registry);

  bool IsTrigger() const { return _isTrigger; }
  void SetTrigger(bool isTrigger);
  // The body it moves with; null when static or not in the physics world.
  Rigidbody* GetAttachedRigidbody() const { return _body; }
  // The closest point of the collider to `position` (world); the point itself when inside or when the
  // collider is not in the physics world.
  Vector3 ClosestPoint(const Vector3& position) const;
  // Its handle in the physics world; null while disabled.
  ColliderId GetPhysicsId() const { return _id; }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // The shape in the object's local units, before the object's scale.
  virtual ColliderShape MakeShape() const = 0;
  // Subclasses call this after a shape setting changed, so the world gets the new shape.
  void OnShapeChanged();
  // The system it is registered with while enabled, else null.
  PhysicsSystem* GetSystem() const { return _system; }

 private:
  friend class PhysicsSystem;
  bool _isTrigger = false;

  // Kept by PhysicsSystem: the handle and what the world was last told.
  PhysicsSystem* _system = nullptr;
  ColliderId _id;
  Rigidbody* _body = nullptr;
  Vector3 _syncedPosition{0.0f};  // world pose when static, else relative to the body's object
  Quaternion _syncedRotation{1.0f, 0.0f, 0.0f, 0.0f};
  Vector3 _syncedScale{1.0f};
  int _syncedLayer = 0;
};

// The object a contact or a hit names: the body's object when the collider belongs to a body,
// else the collider's own object; nullptr when both are gone.
SceneObject* HitObjectOf(const Ref<Collider>& collider, const Ref<Rigidbody>& body);

}  // namespace engine
