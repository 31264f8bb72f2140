#pragma once
// Trigger and collision events of one physics step, read after the step.
#include "engine/math/types.h"
#include "engine/physics/collider_info.h"

namespace engine {

enum class ContactKind {
  TriggerEnter,    // a pair with a trigger started overlapping
  TriggerExit,     // ...stopped overlapping (also when a side was disabled or removed)
  CollisionEnter,  // two solid colliders started touching
  CollisionExit    // ...stopped touching (also when a side was disabled or removed)
};

struct ContactEvent {
  ContactKind Kind = ContactKind::TriggerEnter;
  // For trigger events A is a trigger. Ids in exit events may already be stale; the owner values are
  // still those of the pair when it touched.
  ColliderInfo A;
  ColliderInfo B;
  Vector3 Point{0.0f, 0.0f, 0.0f};   // a world contact point, not necessarily the first one
  Vector3 Normal{0.0f, 0.0f, 0.0f};  // unit, world, from B towards A; zero for exits
  // Velocity of A's body relative to B's body before the step (m/s); zero for static sides.
  Vector3 RelativeVelocity{0.0f, 0.0f, 0.0f};

  bool IsEnter() const { return Kind == ContactKind::TriggerEnter || Kind == ContactKind::CollisionEnter; }
  bool IsTrigger() const { return Kind == ContactKind::TriggerEnter || Kind == ContactKind::TriggerExit; }
};

}  // namespace engine
