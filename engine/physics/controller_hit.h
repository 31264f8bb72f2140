#pragma once
// A collider a character mover touched during a move.
#include "engine/math/types.h"
#include "engine/physics/collider_info.h"

namespace engine {

struct ControllerHit {
  ColliderInfo Collider;
  Vector3 Point{0.0f, 0.0f, 0.0f};          // world contact point
  Vector3 Normal{0.0f, 0.0f, 0.0f};         // unit, world, from the surface towards the mover
  Vector3 MoveDirection{0.0f, 0.0f, 0.0f};  // unit direction of the sweep that touched it
  float MoveLength = 0.0f;                  // length of that sweep (metres)
};

}  // namespace engine
