#include "engine/physics/raycast_hit.h"

#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace engine {
namespace {

SceneObject* ObjectOf(const Ref<Collider>& collider, const Ref<Rigidbody>& body) {
  if (Rigidbody* b = body.Get()) return &b->GetSceneObject();
  if (Collider* c = collider.Get()) return &c->GetSceneObject();
  return nullptr;
}

}  // namespace

SceneObject* RaycastHit::GetSceneObject() const { return ObjectOf(HitCollider, HitRigidbody); }

Transform* RaycastHit::GetTransform() const {
  SceneObject* object = GetSceneObject();
  return object ? &object->GetTransform() : nullptr;
}

}  // namespace engine
