#pragma once
// CapsuleCollider: a capsule along one local axis of the object.
#include "engine/physics/collider.h"

namespace engine {

class CapsuleCollider : public Collider {
 public:
  static void Register(ComponentRegistry& registry);

  float GetRadius() const { return _radius; }  // local units, > 0; default 0.5
  void SetRadius(float radius);
  float GetHeight() const { return _height; }  // end to end, local units; default 2
  void SetHeight(float height);
  CapsuleDirection GetDirection() const { return _direction; }  // default Y (1); X is 0, Z is 2
  void SetDirection(CapsuleDirection direction);
  const Vector3& GetCentre() const { return _centre; }
  void SetCentre(const Vector3& centre);

 protected:
  ColliderShape MakeShape() const override { return CapsuleShape{_radius, _height, _direction, _centre}; }

 private:
  float _radius = 0.5f;
  float _height = 2.0f;
  CapsuleDirection _direction = CapsuleDirection::Y;
  Vector3 _centre{0.0f, 0.0f, 0.0f};
};

}  // namespace engine
