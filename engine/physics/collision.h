#pragma once
// Collision: what OnCollisionEnter tells a behaviour about the other side of a new contact.
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/types.h"

namespace engine {

class Collider;
class Rigidbody;
class SceneObject;
class Transform;

struct ContactPoint {
  Vector3 Point{0.0f, 0.0f, 0.0f};   // world
  Vector3 Normal{0.0f, 0.0f, 0.0f};  // unit, world, from the other side towards the receiving side
};

struct Collision {
  Ref<Collider> OtherCollider;    // empty once freed (the end of the frame it was destroyed in)
  Ref<Rigidbody> OtherRigidbody;  // empty for a static collider or a character controller
  // Velocity of the receiving side relative to the other side just before the step (m/s).
  Vector3 RelativeVelocity{0.0f, 0.0f, 0.0f};
  std::vector<ContactPoint> Contacts;  // at least one

  // The object the other side counts as: its rigid body's object, else its collider's object.
  SceneObject* GetSceneObject() const;
  Transform* GetTransform() const;
};

}  // namespace engine
