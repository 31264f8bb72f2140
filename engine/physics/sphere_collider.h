#pragma once
// SphereCollider: a sphere in the object's local space, scaled by the largest axis of the object.
#include "engine/physics/collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  static void Register(ComponentRegistry& registry);

  float GetRadius() const { return _radius; }  // local units, > 0; default 0.5
  void SetRadius(float radius);
  const Vector3& GetCentre() const { return _centre; }
  void SetCentre(const Vector3& centre);

 protected:
  ColliderShape MakeShape() const override { return SphereShape{_radius, _centre}; }

 private:
  float _radius = 0.5f;
  Vector3 _centre{0.0f, 0.0f, 0.0f};
};

}  // namespace engine
