#pragma once
// PhysicsWorld: rigid bodies, colliders, triggers, character movers and queries, stepped at a fixed
// 0.02 s. Objects are created from settings structs and addressed by handles (physics_ids.h); a stale
// handle makes a call a no-op. Units: metres, kilograms, seconds; angles in degrees.
//
// Timing. Step() simulates exactly one fixed step, one Bullet step without substeps (FIXED_DELTA unless
// changed with SetFixedDelta). Forces added between steps are turned into velocity changes at once and
// applied together at the next step. After a step, Events() lists the trigger and collision events it
// found; they stay readable until the next Step().
//
// Poses. Every pose setter reaches the world at once, so a query issued right after it sees the new
// pose. (The scene layer keeps the engine's rule that transform edits reach physics only right before
// the next step by calling these setters there.)
//
// Changes during event handling. Creating, changing and destroying anything is allowed at any time
// outside Step(), also while walking Events() or a mover's hits: both are snapshots that such calls
// never touch, and a destroyed object's handle simply goes stale.
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/math/types.h"
#include "engine/physics/body_settings.h"
#include "engine/physics/collider_info.h"
#include "engine/physics/collider_settings.h"
#include "engine/physics/collision_flags.h"
#include "engine/physics/contact_event.h"
#include "engine/physics/controller_hit.h"
#include "engine/physics/force_mode.h"
#include "engine/physics/layer_masks.h"
#include "engine/physics/layer_settings.h"
#include "engine/physics/mover_settings.h"
#include "engine/physics/physics_ids.h"
#include "engine/physics/ray_hit.h"

namespace engine {

namespace internal {
class WorldImpl;
}

struct WorldSettings {
  Vector3 Gravity{0.0f, -9.81f, 0.0f};  // m/s²
  LayerSettings Layers = LayerSettings::Default();
};

class PhysicsWorld {
 public:
  static constexpr float FIXED_DELTA = 0.02f;  // default seconds simulated by one Step()
  static constexpr float INFINITE_DISTANCE = std::numeric_limits<float>::infinity();

  explicit PhysicsWorld(const WorldSettings& settings = {});
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // ---- World ----------------------------------------------------------------------------------
  // One simulation step of the fixed delta: pending velocity changes, gravity, drag, kinematic moves,
  // contacts, integration; then the events of this step replace the previous ones.
  void Step();
  uint64_t StepCount() const;
  // Seconds per step, > 0 (other values are ignored). Forces added after a change use the new value.
  float GetFixedDelta() const;
  void SetFixedDelta(float seconds);
  const std::vector<ContactEvent>& Events() const;

  Vector3 GetGravity() const;
  void SetGravity(const Vector3& gravity);
  const LayerSettings& GetLayers() const;
  // Takes effect for every existing pair at the next step.
  void SetLayers(const LayerSettings& layers);

  // ---- Rigid bodies ---------------------------------------------------------------------------
  BodyId CreateBody(const BodySettings& settings);
  // Its colliders stay, as static colliders at their current world pose.
  void DestroyBody(BodyId body);
  bool IsAlive(BodyId body) const;

  // A disabled body leaves the world with its colliders; enabling puts it back at its pose, at rest.
  void SetBodyEnabled(BodyId body, bool enabled);
  bool IsBodyEnabled(BodyId body) const;

  // Pose of the body's object (origin, not centre of mass). Fallbacks: zero and identity.
  Vector3 GetBodyPosition(BodyId body) const;
  Quaternion GetBodyRotation(BodyId body) const;
  // Teleports: no intermediate poses, velocity kept (a kinematic body gets no push velocity).
  void SetBodyPosition(BodyId body, const Vector3& position);
  void SetBodyRotation(BodyId body, const Quaternion& rotation);
  // Reached during the next step. A kinematic body sweeps there and pushes dynamic bodies on its way;
  // a dynamic body is placed there at the start of the step.
  void MoveBodyPosition(BodyId body, const Vector3& position);
  void MoveBodyRotation(BodyId body, const Quaternion& rotation);

  // m/s. Setting has no effect on a kinematic body; its velocity is that of its last move.
  Vector3 GetVelocity(BodyId body) const;
  void SetVelocity(BodyId body, const Vector3& velocity);
  // Degrees per second about each world axis. Setting has no effect on a kinematic body.
  Vector3 GetAngularVelocity(BodyId body) const;
  void SetAngularVelocity(BodyId body, const Vector3& degreesPerSecond);

  // No effect on kinematic or disabled bodies; a non-zero force wakes the body.
  void AddForce(BodyId body, const Vector3& force, ForceMode mode = ForceMode::Force);
  // Also turns the body: torque = (position - centre of mass) x force.
  void AddForceAtPosition(BodyId body, const Vector3& force, const Vector3& position,
                          ForceMode mode = ForceMode::Force);
  // N·m for Force, N·m·s for Impulse; degrees/s² for Acceleration and degrees/s for VelocityChange.
  void AddTorque(BodyId body, const Vector3& torque, ForceMode mode = ForceMode::Force);
  // A push away from `position`, applied at the point of the body's colliders closest to it (its centre
  // of mass when `position` is inside it or it has no enabled collider). Nothing beyond `radius` (> 0);
  // the force falls off linearly to zero at `radius`; radius 0 means full force everywhere. The push
  // is aimed from a point `upwardsModifier` metres below `position`, which lifts the body.
  void AddExplosionForce(BodyId body, float force, const Vector3& position, float radius,
                         float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

  float GetMass(BodyId body) const;  // fallback 0
  void SetMass(BodyId body, float mass);
  float GetDrag(BodyId body) const;
  void SetDrag(BodyId body, float drag);
  float GetAngularDrag(BodyId body) const;
  void SetAngularDrag(BodyId body, float angularDrag);
  bool GetUseGravity(BodyId body) const;
  void SetUseGravity(BodyId body, bool useGravity);
  bool IsKinematic(BodyId body) const;
  void SetKinematic(BodyId body, bool kinematic);
  // See BodySettings::AgentDriven. Takes effect for every pair of the body at the next step.
  bool IsAgentDriven(BodyId body) const;
  void SetAgentDriven(BodyId body, bool agentDriven);
  // A body at rest for a while sleeps until something touches, pushes or moves it.
  bool IsSleeping(BodyId body) const;
  void WakeUp(BodyId body);
  // World position of the centre of mass: the volume-weighted centre of its enabled solid colliders.
  Vector3 GetCentreOfMass(BodyId body) const;

  // ---- Colliders ------------------------------------------------------------------------------
  // Null when the settings are unusable (bad mesh, mesh on a body, stale body); the reason is logged.
  ColliderId CreateCollider(const ColliderSettings& settings);
  // No effect on a mover's own collider (destroy the mover instead).
  void DestroyCollider(ColliderId collider);
  bool IsAlive(ColliderId collider) const;

  void SetColliderEnabled(ColliderId collider, bool enabled);
  bool IsColliderEnabled(ColliderId collider) const;
  void SetColliderTrigger(ColliderId collider, bool isTrigger);
  bool IsColliderTrigger(ColliderId collider) const;
  void SetColliderLayer(ColliderId collider, int layer);
  int GetColliderLayer(ColliderId collider) const;  // fallback 0
  // Refused (logged, no change) for a mesh on a body or an invalid mesh.
  void SetColliderShape(ColliderId collider, const ColliderShape& shape, const Vector3& scale);
  // World pose for a static collider; pose relative to the body's object for a body's collider.
  void SetColliderPose(ColliderId collider, const Vector3& position, const Quaternion& rotation);
  // Moves a collider onto a body (pose relative to it) or, with a null body, makes it static (world pose).
  void SetColliderBody(ColliderId collider, BodyId body, const Vector3& position, const Quaternion& rotation);
  BodyId GetColliderBody(ColliderId collider) const;
  ColliderInfo GetColliderInfo(ColliderId collider) const;  // fallback: all null
  // Closest point of the collider's surface or inside to `point` (the point itself when inside).
  // Meshes and stale handles answer `point`.
  Vector3 ClosestPoint(ColliderId collider, const Vector3& point) const;

  // ---- Character movers -----------------------------------------------------------------------
  MoverId CreateMover(const MoverSettings& settings);
  void DestroyMover(MoverId mover);
  bool IsAlive(MoverId mover) const;

  // Moves by `displacement` at once (no gravity added): sweeps the capsule, slides along what it hits,
  // steps onto obstacles up to the step offset, is blocked by slopes steeper than the slope limit, keeps
  // up to the skin width away from surfaces. Moves shorter than the minimum move distance are ignored.
  // `deltaTime` (seconds) only measures the velocity. Disabled movers do not move (None).
  CollisionFlags Move(MoverId mover, const Vector3& displacement, float deltaTime);
  CollisionFlags GetMoverFlags(MoverId mover) const;  // of the last move
  bool IsGrounded(MoverId mover) const;               // the last move collided below
  // Displacement of the last move divided by its delta time (zero when blocked or ignored).
  Vector3 GetMoverVelocity(MoverId mover) const;
  // What the last move touched, at most one entry per collider.
  const std::vector<ControllerHit>& GetMoverHits(MoverId mover) const;

  Vector3 GetMoverPosition(MoverId mover) const;
  // Teleport, enabled or not; a disabled mover keeps the position for when it is enabled again.
  void SetMoverPosition(MoverId mover, const Vector3& position);
  // Disabled: out of the world (no triggers, not hit by queries or bodies). Enabling puts it back at
  // its current position.
  void SetMoverEnabled(MoverId mover, bool enabled);
  bool IsMoverEnabled(MoverId mover) const;
  // Height and radius resize around the centre, which stays where it is.
  void SetMoverHeight(MoverId mover, float height);
  void SetMoverRadius(MoverId mover, float radius);
  void SetMoverCentre(MoverId mover, const Vector3& centre);
  void SetMoverSkinWidth(MoverId mover, float skinWidth);
  void SetMoverStepOffset(MoverId mover, float stepOffset);
  void SetMoverSlopeLimit(MoverId mover, float degrees);
  void SetMoverMinMoveDistance(MoverId mover, float distance);
  void SetMoverLayer(MoverId mover, int layer);
  // Applies every setting but the position, the enabled flag and the owner values, in one go.
  void ConfigureMover(MoverId mover, const MoverSettings& settings);
  // The current settings (position and enabled flag included); defaults for a stale handle.
  MoverSettings GetMoverSettings(MoverId mover) const;
  // The mover's capsule as a collider, as it appears in hits and events.
  ColliderId GetMoverCollider(MoverId mover) const;

  // ---- Queries --------------------------------------------------------------------------------
  // The closest collider along the ray within `maxDistance` whose layer is in `layerMask`. The
  // direction is normalised; a zero direction or a distance <= 0 hits nothing. Triggers count only
  // with `queryTriggers`. A collider the ray starts inside is not reported; the ray goes on to the
  // next one. Mesh back faces are not hit.
  std::optional<RayHit> Raycast(const Vector3& origin, const Vector3& direction,
                                    float maxDistance = INFINITE_DISTANCE,
                                    uint32_t layerMask = LAYER_MASK_DEFAULT_RAYCAST,
                                    bool queryTriggers = false) const;
  // Every collider touching or inside the sphere, once each, in no particular order. A radius of 0
  // tests a point; a negative radius finds nothing.
  std::vector<ColliderInfo> OverlapSphere(const Vector3& centre, float radius, uint32_t layerMask = LAYER_MASK_ALL,
                                          bool queryTriggers = false) const;
  bool CheckSphere(const Vector3& centre, float radius, uint32_t layerMask = LAYER_MASK_ALL,
                   bool queryTriggers = false) const;

 private:
  std::unique_ptr<internal::WorldImpl> _impl;
};

}  // namespace engine
