#pragma once
// CharacterController: a character mover as a collider. It moves only when told (Move, SimpleMove),
// sliding along walls, stepping onto low obstacles and stopping at steep slopes; it is not pushed by
// forces and pushes nothing. Triggers see it like a kinematic body; rays and bodies hit its capsule.
//
// While enabled, the controller's own position rules: an edit of the transform's position is
// overwritten by the next move. To teleport, disable it, set the position, enable it again.
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/types.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision_flags.h"

namespace engine {

// A collider the last move touched.
struct ControllerColliderHit {
  Ref<Collider> HitCollider;
  Vector3 Point{0.0f, 0.0f, 0.0f};          // world
  Vector3 Normal{0.0f, 0.0f, 0.0f};         // from the surface towards the controller
  Vector3 MoveDirection{0.0f, 0.0f, 0.0f};  // unit
  float MoveLength = 0.0f;                  // metres
};

class CharacterController : public Collider {
 public:
  static void Register(ComponentRegistry& registry);

  // Moves by `motion` (metres, the caller applies gravity and the frame delta); the transform is at
  // the new position when this returns. Nothing happens while disabled.
  CollisionFlags Move(const Vector3& motion);
  // Moves at `speed` (m/s) horizontally, ignoring speed.y, with gravity; true when grounded after.
  bool SimpleMove(const Vector3& speed);

  bool IsGrounded() const;
  CollisionFlags GetCollisionFlags() const;
  // Displacement of the last move divided by the frame delta (m/s).
  Vector3 GetVelocity() const;
  std::vector<ControllerColliderHit> GetHits() const;

  // Capsule in local units (scaled by the object's scale): height >= 2 * radius, default 2 and 0.5.
  float GetHeight() const { return _height; }
  void SetHeight(float height);
  float GetRadius() const { return _radius; }
  void SetRadius(float radius);
  const Vector3& GetCentre() const { return _centre; }
  void SetCentre(const Vector3& centre);
  float GetSlopeLimit() const { return _slopeLimit; }  // degrees, default 45
  void SetSlopeLimit(float degrees);
  float GetStepOffset() const { return _stepOffset; }  // metres, default 0.3
  void SetStepOffset(float stepOffset);
  float GetSkinWidth() const { return _skinWidth; }  // metres, default 0.08
  void SetSkinWidth(float skinWidth);
  float GetMinMoveDistance() const { return _minMoveDistance; }  // metres, default 0.001
  void SetMinMoveDistance(float distance);

  MoverId GetMoverId() const { return _mover; }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  ColliderShape MakeShape() const override {
    return CapsuleShape{_radius, _height, CapsuleDirection::Y, _centre};
  }

 private:
  friend class PhysicsSystem;
  // Hands changed capsule settings to the mover.
  void Reconfigure();

  float _height = 2.0f;
  float _radius = 0.5f;
  Vector3 _centre{0.0f, 0.0f, 0.0f};
  float _slopeLimit = 45.0f;
  float _stepOffset = 0.3f;
  float _skinWidth = 0.08f;
  float _minMoveDistance = 0.001f;

  MoverId _mover;
  float _fallSpeed = 0.0f;  // SimpleMove's vertical speed (m/s)
};

}  // namespace engine
