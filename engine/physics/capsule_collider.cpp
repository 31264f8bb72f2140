/*
 * Exposes the capsule's dimensions, axis and centre as fields. Each setter stores its value first
 * and then calls OnShapeChanged, so the new value is in place when the change is announced.
 */
#include "engine/physics/capsule_collider.h"

#include "engine/core/component_registry.h"

namespace engine {

void CapsuleCollider::Register(ComponentRegistry& registry) {
  // The field is registered as "center" though the member is _centre; lookups by name depend on
  // these strings.
  registry.Add<CapsuleCollider>("CapsuleCollider")
      .Base<Collider>()
      .Field("radius", &CapsuleCollider::_radius)
      .Field("height", &CapsuleCollider::_height)
      .Field("direction", &CapsuleCollider::_direction)
      .Field("center", &CapsuleCollider::_centre);
}

void CapsuleCollider::SetRadius(float radius) {
  _radius = radius;
  OnShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  _height = height;
  OnShapeChanged();
}

void CapsuleCollider::SetDirection(CapsuleDirection direction) {
  _direction = direction;
  OnShapeChanged();
}

void CapsuleCollider::SetCentre(const Vector3& centre) {
  _centre = centre;
  OnShapeChanged();
}

}  // namespace engine
