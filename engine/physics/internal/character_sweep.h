#pragma once
// CharacterSweep: one move of a character mover, done with convex sweeps of its capsule grown by the
// skin width. Our own algorithm rather than Bullet's kinematic character controller, whose stepping and
// slope handling do not give the behaviour the game expects:
//
//   0. Recovery: push the capsule out of static geometry it overlaps.
//   1. Up pass: rise by the step offset (when moving sideways) plus any upward part of the move.
//   2. Side pass: the horizontal part, sliding along what it hits. A surface steeper than the slope
//      limit, or touched higher than a step could clear, acts as a vertical wall, so it is never climbed.
//   3. Down pass: sink by the step that was taken plus any downward part of the move; what stops it is
//      the ground.
//   A step is undone (the move redone without stepping) when the down pass lands on something higher
//   than the step offset, or on ground steeper than the slope limit that it reached only by stepping.
#include <cstdint>
#include <vector>

#include "engine/math/types.h"
#include "engine/physics/collision_flags.h"
#include "engine/physics/controller_hit.h"
#include "engine/physics/internal/mover_record.h"
#include "engine/physics/internal/world_core.h"

namespace engine::internal {

class CharacterSweep {
 public:
  CharacterSweep(const WorldCore& core, const MoverRecord& mover);

  struct Result {
    Vector3 Start{0.0f};  // after recovery
    Vector3 End{0.0f};
    CollisionFlags Flags = CollisionFlags::None;
    std::vector<ControllerHit> Hits;
  };
  Result Move(const Vector3& position, const Vector3& displacement) const;

 private:
  struct Hit {
    bool Found = false;
    float Fraction = 1.0f;
    Vector3 Normal{0.0f};
    Vector3 Point{0.0f};
    uint32_t Slot = NO_SLOT;
  };

  struct Attempt {
    Vector3 End{0.0f};
    CollisionFlags Flags = CollisionFlags::None;
    std::vector<ControllerHit> Hits;
    bool InvalidStep = false;
  };

  Attempt Try(const Vector3& start, const Vector3& horizontal, float vertical, float step) const;
  // Straight sweep of the capsule centre; stops just short of the first surface it moves into.
  Vector3 StraightPass(const Vector3& centre, const Vector3& displacement, Hit& hit) const;
  Vector3 SidePass(const Vector3& centre, const Vector3& displacement, float groundLevel, float step,
                   Attempt& attempt) const;
  Hit Sweep(const Vector3& from, const Vector3& to) const;
  Vector3 Recover(const Vector3& centre) const;
  // Whether the surface under a ground contact is walkable, judged by a short ray at the contact, since
  // a sweep against an edge reports the capsule's own curvature rather than the surface.
  bool GroundIsWalkable(const Hit& hit) const;
  bool Walkable(const Vector3& normal) const;
  void Record(const Hit& hit, const Vector3& direction, float length, Attempt& attempt) const;

  const WorldCore& _core;
  const MoverRecord& _mover;
  const btCollisionObject* _self;
  uint32_t _layerBit;
  uint32_t _collidesWith;
  float _cosSlopeLimit;
};

}  // namespace engine::internal
