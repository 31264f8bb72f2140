#pragma once
// Everything a rigid body is created with. The defaults are those of a new body in the editor.
#include <cstdint>

#include "engine/math/types.h"

namespace engine {

struct BodySettings {
  Vector3 Position{0.0f, 0.0f, 0.0f};  // world pose of the body's object (metres)
  Quaternion Rotation{1.0f, 0.0f, 0.0f, 0.0f};
  float Mass = 1.0f;         // kg, clamped to [1e-7, 1e9]
  float Drag = 0.0f;         // 1/s, >= 0: each step v *= max(0, 1 - Drag * 0.02)
  float AngularDrag = 0.05f;  // 1/s, >= 0: the same rule for the angular velocity
  bool UseGravity = true;
  bool IsKinematic = false;  // moved only by MoveBodyPosition/Rotation or teleports; forces ignored
  // A kinematic body moved by a navigation agent that still reports collision-enter with what it walks
  // into (static colliders, kinematic bodies), as a character would. Contacts only: it pushes nothing
  // it would not push anyway and is never pushed. No effect on a dynamic body.
  bool AgentDriven = false;
  bool Enabled = true;       // a disabled body is out of the world (no motion, contacts or queries)
  uint64_t UserId = 0;       // opaque values the owner uses to map back: the body component...
  uint64_t ObjectId = 0;     // ...and the object it moves
};

}  // namespace engine
