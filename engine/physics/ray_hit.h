#pragma once
// The closest hit of a ray cast in a PhysicsWorld, in the world's terms (collider handles and owner
// values). The scene layer's Physics::Raycast turns it into engine objects.
#include "engine/math/types.h"
#include "engine/physics/collider_info.h"

namespace engine {

struct RayHit {
  Vector3 Point{0.0f, 0.0f, 0.0f};   // world
  Vector3 Normal{0.0f, 0.0f, 0.0f};  // unit, world, facing the ray's origin side of the surface
  float Distance = 0.0f;             // metres along the unit direction from the origin
  ColliderInfo Collider;
};

}  // namespace engine
