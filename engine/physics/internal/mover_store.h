#pragma once
// MoverStore: creating, configuring and moving character movers. A mover is an upright capsule in the
// world (a kinematic object others collide with, triggers see and rays hit) plus a collider record so
// hits and events name it like any collider.
#include "engine/math/types.h"
#include "engine/physics/collision_flags.h"
#include "engine/physics/internal/world_core.h"
#include "engine/physics/mover_settings.h"
#include "engine/physics/physics_ids.h"

namespace engine::internal {

class MoverStore {
 public:
  explicit MoverStore(WorldCore& core) : _core(core) {}

  MoverId Create(const MoverSettings& settings);
  void Destroy(MoverId id);
  CollisionFlags Move(MoverId id, const Vector3& displacement, float deltaTime);
  void SetPosition(MoverId id, const Vector3& position);
  void SetEnabled(MoverId id, bool enabled);
  // Applies everything but the position and the enabled flag.
  void Configure(MoverId id, const MoverSettings& settings);

 private:
  void BuildShapes(MoverRecord& mover, ColliderRecord& collider);
  void Place(MoverRecord& mover, ColliderRecord& collider);

  WorldCore& _core;
};

}  // namespace engine::internal
