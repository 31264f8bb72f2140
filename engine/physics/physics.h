#pragma once
// Physics: queries of the current engine's physics world, answered in engine objects. They see
// colliders where they were at the last physics step: a transform moved since then is not yet seen.
// Without a PhysicsSystem every query finds nothing.
#include <limits>
#include <vector>

#include "engine/math/types.h"
#include "engine/physics/layer_masks.h"
#include "engine/physics/raycast_hit.h"

namespace engine {

class Collider;

class Physics {
 public:
  static constexpr int ALL_LAYERS = -1;
  // Every layer but IgnoreRaycast and HeldItem.
  static constexpr int DEFAULT_RAYCAST_LAYERS = static_cast<int>(LAYER_MASK_DEFAULT_RAYCAST);
  static constexpr float INFINITE_DISTANCE = std::numeric_limits<float>::infinity();

  // The closest collider along the ray (see PhysicsWorld::Raycast for the rules).
  static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = INFINITE_DISTANCE,
                      int layerMask = DEFAULT_RAYCAST_LAYERS, bool queryTriggers = false);
  static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance = INFINITE_DISTANCE, int layerMask = DEFAULT_RAYCAST_LAYERS,
                      bool queryTriggers = false);
  // Colliders touching or inside the sphere; the default mask is every layer.
  static std::vector<Collider*> OverlapSphere(const Vector3& centre, float radius, int layerMask = ALL_LAYERS,
                                              bool queryTriggers = false);
  static bool CheckSphere(const Vector3& centre, float radius, int layerMask = ALL_LAYERS, bool queryTriggers = false);

  static Vector3 GetGravity();
  static void SetGravity(const Vector3& gravity);
};

}  // namespace engine
