/*
 * Exposes the box's size and centre as fields and announces each change made through a setter.
 */
#include "engine/physics/box_collider.h"

#include "engine/core/component_registry.h"

namespace engine {

void BoxCollider::Register(ComponentRegistry& registry) {
  registry.Add<BoxCollider>("BoxCollider")
      .Base<Collider>()
      .Field("size", &BoxCollider::_size)
      .Field("center", &BoxCollider::_centre);
}

void BoxCollider::SetSize(const Vector3& size) {
  _size = size;
  // Must follow the assignment, since MakeShape reads the stored fields.
  OnShapeChanged();
}

void BoxCollider::SetCentre(const Vector3& centre) {
  _centre = centre;
  OnShapeChanged();
}

}  // namespace engine
