#pragma once
// NavMeshAgent: moves its object over the scene's navigation mesh. While enabled it owns a
// NavAgent in the NavigationSystem, which updates it after the frame update and before the
// animators with the scaled frame delta (frozen at time scale 0) and then sets the object's world
// position (the agent's mesh position raised by BaseOffset) and yaw (pitch and roll zero).
//
// Enabling places the agent at the mesh point nearest the object; disabling removes it (so an
// agent disabled, moved and enabled again starts from the new spot, without a path). Moving the
// object from code while the agent drives it warps the agent there and plans again to the same
// destination.
//
// The designer fields are read every frame; see NavAgentSettings for units and limits.
// Designer fields: "speed" (3.5), "angularSpeed" (120), "acceleration" (8), "stoppingDistance" (0),
// "autoBraking" (true), "radius" (0.5), "height" (2), "baseOffset" (0), "updatePosition" (true),
// "updateRotation" (true). State: "isStopped". Read-only for tools: "remainingDistance",
// "hasPath", "pathStatus", "velocity", "destination". Bindable method: ResetPath.
#include "engine/core/behaviour.h"
#include "engine/math/types.h"
#include "engine/navigation/nav_agent_settings.h"
#include "engine/navigation/nav_path.h"

namespace engine {

class ComponentRegistry;
class NavAgent;
class NavigationSystem;

class NavMeshAgent : public Behaviour {
 public:
  static void Register(ComponentRegistry& registry);

  float Speed = 3.5f;
  float AngularSpeed = 120.0f;
  float Acceleration = 8.0f;
  float StoppingDistance = 0.0f;
  bool AutoBraking = true;
  float Radius = 0.5f;
  float Height = 2.0f;
  float BaseOffset = 0.0f;
  // Off: the agent still simulates, but leaves the object's position (or rotation) alone.
  bool UpdatePosition = true;
  bool UpdateRotation = true;
  // Stopped: no movement along the path (the agent slows down at its acceleration), path kept.
  bool IsStopped = false;

  // As NavAgent; false (with nothing done) while disabled or off the mesh.
  bool SetDestination(const Vector3& target);
  // The snapped destination on the mesh surface; the agent's own mesh position without a path;
  // +infinity on each axis while disabled or off the mesh.
  Vector3 Destination() const;
  // Teleports the agent and its object to the mesh point nearest `position` (an object position:
  // BaseOffset is taken off first); clears the path. False when there is no mesh point nearby.
  bool Warp(const Vector3& position);
  void ResetPath();
  bool CalculatePath(const Vector3& target, NavPath& path) const;
  NavPathStatus PathStatus() const;
  bool HasPath() const;
  bool PathPending() const { return false; }
  // Metres along the path; +infinity without a path (or while disabled).
  float RemainingDistance() const;
  Vector3 Velocity() const;
  // Zero halts the agent at once.
  void SetVelocity(const Vector3& velocity);
  Vector3 SteeringTarget() const;
  bool IsOnNavMesh() const;

  // The simulated agent while enabled; null otherwise.
  NavAgent* GetAgent() const { return _agent; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavigationSystem;

  NavAgentSettings CurrentSettings() const;
  // Copies the designer fields into the agent; warps it first if code moved the object.
  void BeforeUpdate();
  // Moves the object to where the agent is.
  void Drive();

  NavigationSystem* _system = nullptr;
  NavAgent* _agent = nullptr;
  Vector3 _drivenPosition{0.0f};
  bool _hasDrivenPosition = false;
  bool _warnedNoSystem = false;
};

}  // namespace engine
