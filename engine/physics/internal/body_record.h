#pragma once
// The world's state of one rigid body.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math/types.h"
#include "engine/physics/internal/bullet_ptr.h"
#include "engine/physics/internal/object_info.h"

class btRigidBody;
class btCompoundShape;

namespace engine::internal {

struct BodyRecord {
  float Mass = 1.0f;
  float Drag = 0.0f;
  float AngularDrag = 0.05f;
  bool UseGravity = true;
  bool IsKinematic = false;
  bool AgentDriven = false;
  bool Enabled = true;
  uint64_t UserId = 0;
  uint64_t ObjectId = 0;

  // Centre of mass in the body object's frame. Bullet's body transform sits there, so the object's
  // pose is that transform moved back by this offset.
  Vector3 CentreOfMass{0.0f};
  std::vector<uint32_t> Colliders;  // slots of every attached collider, solid and trigger
  Vector3 PendingVelocity{0.0f};    // m/s, applied at the next step
  Vector3 PendingAngular{0.0f};     // rad/s
  std::optional<Vector3> TargetPosition;
  std::optional<Quaternion> TargetRotation;
  Vector3 PreStepVelocity{0.0f};

  ObjectInfo Info;
  BulletPtr<btCompoundShape> Shape;
  BulletPtr<btRigidBody> Body;
  bool InWorld = false;
};

}  // namespace engine::internal
