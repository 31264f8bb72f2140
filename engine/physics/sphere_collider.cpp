/*
 * Registers the sphere's radius and centre on top of the Collider fields. Each setter stores its
 * value before calling OnShapeChanged, because MakeShape builds the shape from those members.
 */
#include "engine/physics/sphere_collider.h"

#include "engine/core/component_registry.h"

namespace engine {

void SphereCollider::Register(ComponentRegistry& registry) {
  registry.Add<SphereCollider>("SphereCollider")
      .Base<Collider>()
      .Field("radius", &SphereCollider::_radius)
      .Field("center", &SphereCollider::_centre);
}

void SphereCollider::SetRadius(float radius) {
  _radius = radius;
  OnShapeChanged();
}

void SphereCollider::SetCentre(const Vector3& centre) {
  _centre = centre;
  OnShapeChanged();
}

}  // namespace engine
