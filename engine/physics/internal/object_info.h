#pragma once
// What every Bullet collision object of the world carries as its user pointer, and the rule that
// decides which pairs of objects are tested against each other at all.
#include <cstdint>

#include "engine/physics/internal/slot_map.h"

namespace engine::internal {

enum class ObjectKind : uint8_t {
  Body,      // a rigid body: a compound of its solid colliders
  Collider,  // a static collider, or a trigger of a body following that body
  Mover      // a character mover's capsule
};

enum class MotionType : uint8_t { Static, Kinematic, Dynamic };

struct ObjectInfo {
  ObjectKind Kind = ObjectKind::Collider;
  MotionType Motion = MotionType::Static;
  bool IsTrigger = false;
  uint32_t Slot = NO_SLOT;      // body slot for Body; collider slot for Collider and Mover
  uint32_t BodySlot = NO_SLOT;  // the body this object moves with
  uint32_t LayerBits = 0;       // a compound: every layer of its solid colliders
  uint32_t CollidesWith = 0;    // layers any of those layers collide with
};

// A pair is tested when its layers collide and it can produce something: a trigger event needs a side
// that moves (body or mover); contacts need a dynamic side. Parts of one body never pair.
inline bool ShouldPair(const ObjectInfo& a, const ObjectInfo& b) {
  if (a.BodySlot != NO_SLOT && a.BodySlot == b.BodySlot) return false;
  if ((a.CollidesWith & b.LayerBits) == 0 || (b.CollidesWith & a.LayerBits) == 0) return false;
  if (a.IsTrigger || b.IsTrigger) return a.Motion != MotionType::Static || b.Motion != MotionType::Static;
  return a.Motion == MotionType::Dynamic || b.Motion == MotionType::Dynamic;
}

}  // namespace engine::internal
