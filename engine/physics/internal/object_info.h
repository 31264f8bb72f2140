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
  bool AgentDriven = false;     // a body that reports contacts with static and kinematic objects too
  uint32_t Slot = NO_SLOT;      // body slot for Body; collider slot for Collider and Mover
  uint32_t BodySlot = NO_SLOT;  // the body this object moves with
  uint32_t LayerBits = 0;       // a compound: every layer of its solid colliders
  uint32_t CollidesWith = 0;    // layers any of those layers collide with
};

// Whether touching this object is a collision worth reporting, whatever the other side is: a dynamic
// body, or an agent-driven one. Kinematic x static and kinematic x kinematic pairs report nothing.
inline bool ReportsContacts(const ObjectInfo& info) {
  return !info.IsTrigger && (info.Motion == MotionType::Dynamic || info.AgentDriven);
}

// A pair is tested when its layers collide and it can produce something: a trigger event needs a side
// that moves (body or mover); contacts need a side that reports them. Parts of one body never pair.
// Bullet gives no response to a pair of static or kinematic objects, so an agent-driven body only
// gets contact points against those: it stays where it is moved and the other side stays put.
inline bool ShouldPair(const ObjectInfo& a, const ObjectInfo& b) {
  if (a.BodySlot != NO_SLOT && a.BodySlot == b.BodySlot) return false;
  if ((a.CollidesWith & b.LayerBits) == 0 || (b.CollidesWith & a.LayerBits) == 0) return false;
  if (a.IsTrigger || b.IsTrigger) return a.Motion != MotionType::Static || b.Motion != MotionType::Static;
  return ReportsContacts(a) || ReportsContacts(b);
}

}  // namespace engine::internal
