#pragma once
// ReferenceRayWorld: a bare Bullet collision world of static boxes, queried with Bullet's own closest-hit
// ray test. Benchmarks run it beside PhysicsWorld on the same boxes, so the cost the engine adds to a
// ray cast shows as a ratio. Not part of the engine library.
#include <memory>

#include "engine/math/types.h"

namespace engine::internal {

class ReferenceRayWorld {
 public:
  ReferenceRayWorld();
  ~ReferenceRayWorld();
  ReferenceRayWorld(const ReferenceRayWorld&) = delete;
  ReferenceRayWorld& operator=(const ReferenceRayWorld&) = delete;

  // Boxes use the same margin and ray settings as the engine's.
  void AddBox(const Vector3& centre, const Vector3& size);
  // Fraction of the way from `from` to `to` of the closest hit, or a negative value for none.
  float RayTest(const Vector3& from, const Vector3& to) const;

 private:
  struct State;
  std::unique_ptr<State> _state;
};

}  // namespace engine::internal
