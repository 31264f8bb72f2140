#include "engine/physics/collision.h"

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

SceneObject* Collision::GetSceneObject() const { return ObjectOf(OtherCollider, OtherRigidbody); }

Transform* Collision::GetTransform() const {
  SceneObject* object = GetSceneObject();
  return object ? &object->GetTransform() : nullptr;
}

}  // namespace engine
