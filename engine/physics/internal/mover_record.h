#pragma once
// The world's state of one character mover.
#include <cstdint>
#include <vector>

#include "engine/math/types.h"
#include "engine/physics/collision_flags.h"
#include "engine/physics/controller_hit.h"
#include "engine/physics/internal/bullet_ptr.h"
#include "engine/physics/internal/slot_map.h"
#include "engine/physics/mover_settings.h"

class btCapsuleShape;

namespace engine::internal {

struct MoverRecord {
  MoverSettings Settings;  // Position and Enabled are the live values
  uint32_t ColliderSlot = NO_SLOT;
  CollisionFlags Flags = CollisionFlags::None;
  Vector3 Velocity{0.0f};
  std::vector<ControllerHit> Hits;

  BulletPtr<btCapsuleShape> Shape;       // the capsule others see
  BulletPtr<btCapsuleShape> SweepShape;  // grown by the skin width, for the mover's own sweeps
  // Its user pointer is the filter data of the mover's collider record.
  BulletPtr<btCollisionObject> Object;
  bool InWorld = false;
};

}  // namespace engine::internal
