#pragma once
// WorldQueries: ray casts and sphere overlaps against the colliders in the world.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math/types.h"
#include "engine/physics/collider_info.h"
#include "engine/physics/internal/world_core.h"
#include "engine/physics/ray_hit.h"

namespace engine::internal {

class WorldQueries {
 public:
  explicit WorldQueries(const WorldCore& core) : _core(core) {}

  std::optional<RayHit> Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                    uint32_t layerMask, bool queryTriggers) const;
  // Stops at the first collider found when `firstOnly`.
  std::vector<ColliderInfo> OverlapSphere(const Vector3& centre, float radius, uint32_t layerMask,
                                          bool queryTriggers, bool firstOnly) const;

 private:
  const WorldCore& _core;
};

}  // namespace engine::internal
