#pragma once
// BoxCollider: a box in the object's local space.
#include "engine/physics/collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  static void Register(ComponentRegistry& registry);

  // Edge lengths in local units, each > 0; default 1 m.
  const Vector3& GetSize() const { return _size; }
  void SetSize(const Vector3& size);
  const Vector3& GetCentre() const { return _centre; }
  void SetCentre(const Vector3& centre);

 protected:
  ColliderShape MakeShape() const override { return BoxShape{_size, _centre}; }

 private:
  Vector3 _size{1.0f, 1.0f, 1.0f};
  Vector3 _centre{0.0f, 0.0f, 0.0f};
};

}  // namespace engine
