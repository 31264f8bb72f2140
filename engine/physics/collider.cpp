/*
 * Connects a collider component to the physics world for as long as it is enabled. OnEnable looks
 * up the PhysicsSystem and adds the collider; OnDisable removes it. In between, _system is set,
 * and changes to the trigger flag or the shape are passed on through Refresh. Without a system,
 * the changes stay in the component.
 */
#include "engine/physics/collider.h"

#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"

namespace engine {

Collider::~Collider() = default;

void Collider::Register(ComponentRegistry& registry) {
  registry.Add<Collider>("Collider").Field("isTrigger", &Collider::_isTrigger);
}

void Collider::SetTrigger(bool isTrigger) {
  if (_isTrigger == isTrigger) return;
  _isTrigger = isTrigger;
  if (_system) _system->Refresh(*this);
}

Vector3 Collider::ClosestPoint(const Vector3& position) const {
  return _system ? _system->World().ClosestPoint(_id, position) : position;
}

void Collider::OnEnable() {
  PhysicsSystem* system = GetSceneObject().GetEngine().FindSystem<PhysicsSystem>();
  if (!system) {
    LogWarning(GetSceneObject().GetPath() + ": " + GetTypeName() +
               " has no physics: the engine has no PhysicsSystem (add one before loading scenes)");
    return;
  }
  system->Add(*this);
}

void Collider::OnDisable() {
  if (_system) _system->Remove(*this);
}

void Collider::OnShapeChanged() {
  if (_system) _system->Refresh(*this);
}

// The body is asked first, so a collider on a child object reports the body's object, not the
// child.
SceneObject* HitObjectOf(const Ref<Collider>& collider, const Ref<Rigidbody>& body) {
  if (Rigidbody* b = body.Get()) return &b->GetSceneObject();
  if (Collider* c = collider.Get()) return &c->GetSceneObject();
  return nullptr;
}

}  // namespace engine
