/*
 * Finds the scene object on the other side of a contact, and its transform, or null when both refs
 * are empty.
 */
#include "engine/physics/collision.h"

#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"

namespace engine {

SceneObject* Collision::GetSceneObject() const { return HitObjectOf(OtherCollider, OtherRigidbody); }

Transform* Collision::GetTransform() const {
  SceneObject* object = GetSceneObject();
  return object ? &object->GetTransform() : nullptr;
}

}  // namespace engine
