/*
 * Adds the physics component types to the registry by calling each type's own Register in a fixed
 * order, starting with Collider.
 */
#include "engine/physics/register.h"

#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace engine {

void RegisterPhysicsComponents(ComponentRegistry& registry) {
  // The base first: the colliders inherit its fields.
  Collider::Register(registry);
  BoxCollider::Register(registry);
  SphereCollider::Register(registry);
  CapsuleCollider::Register(registry);
  MeshCollider::Register(registry);
  CharacterController::Register(registry);
  // Rigidbody's Register names no Base, unlike SphereCollider's, so it takes no fields from
  // Collider.
  Rigidbody::Register(registry);
}

}  // namespace engine
