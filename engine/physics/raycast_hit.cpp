/*
 * Resolves a hit's scene object and its transform from the stored references; GetTransform builds
 * on GetSceneObject and hands on its null.
 */
#include "engine/physics/raycast_hit.h"

#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"

namespace engine {

SceneObject* RaycastHit::GetSceneObject() const { return HitObjectOf(HitCollider, HitRigidbody); }

Transform* RaycastHit::GetTransform() const {
  SceneObject* object = GetSceneObject();
  return object ? &object->GetTransform() : nullptr;
}

}  // namespace engine
