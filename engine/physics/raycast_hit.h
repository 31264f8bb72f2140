#pragma once
// RaycastHit: the closest hit of Physics::Raycast, in engine objects.
#include "engine/core/ref.h"
#include "engine/math/types.h"

namespace engine {

class Collider;
class Rigidbody;
class SceneObject;
class Transform;

struct RaycastHit {
  Vector3 Point{0.0f, 0.0f, 0.0f};   // world
  Vector3 Normal{0.0f, 0.0f, 0.0f};  // unit, world, facing the ray's origin side
  float Distance = 0.0f;             // metres along the unit direction
  Ref<Collider> HitCollider;
  Ref<Rigidbody> HitRigidbody;  // the body the collider moves with; empty for a static collider

  // The object the hit counts for: the rigid body's object when there is one, else the collider's.
  SceneObject* GetSceneObject() const;
  Transform* GetTransform() const;
};

}  // namespace engine
