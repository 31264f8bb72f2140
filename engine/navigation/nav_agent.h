#pragma once
// NavAgent: one agent walking a NavMesh. It follows a path corridor (Detour's dtPathCorridor,
// not the crowd): each update it steers towards the next visible corner with acceleration-limited
// velocity and moves along the mesh surface, so it never leaves the mesh. Paths are computed at
// once when a destination is set, so PathPending() is always false. There is no avoidance
// between agents. The agent reports its position and yaw; the scene layer moves its object.
//
// The mesh must outlive the agent (or be replaced with SetNavMesh before it goes away).
#include <limits>
#include <memory>
#include <vector>

#include "engine/math/types.h"
#include "engine/navigation/nav_agent_settings.h"
#include "engine/navigation/nav_path.h"

namespace engine {

namespace internal {
class DetourCorridor;
}

class NavMesh;

class NavAgent {
 public:
  static constexpr float INFINITE_DISTANCE = std::numeric_limits<float>::infinity();
  // Partial paths are searched again this often (seconds) while the agent waits at their end.
  static constexpr float PARTIAL_REPATH_INTERVAL = 0.5f;

  // Placed at the mesh point nearest `position` (NavMesh::DEFAULT_SEARCH_EXTENTS); when there is
  // none (or no mesh) the agent is off the mesh until a Warp succeeds.
  NavAgent(const NavMesh* mesh, const Vector3& position, const NavAgentSettings& settings = {});
  ~NavAgent();
  NavAgent(const NavAgent&) = delete;
  NavAgent& operator=(const NavAgent&) = delete;

  NavAgentSettings& Settings() { return _settings; }
  const NavAgentSettings& Settings() const { return _settings; }

  bool IsOnNavMesh() const { return _corridor != nullptr; }
  // The agent's feet on the mesh surface; the last known point while off the mesh.
  Vector3 Position() const { return _position; }
  // Where its object goes: Position() raised by Settings().BaseOffset.
  Vector3 ObjectPosition() const { return _position + Vector3{0.0f, _settings.BaseOffset, 0.0f}; }
  // Heading in degrees, 0..360, 0 facing +Z; a yaw of a faces (sin a, 0, cos a).
  float Yaw() const { return _yaw; }
  void SetYaw(float degrees);

  // Snaps target onto the mesh and computes a path to it (Complete or Partial). False, with the
  // current path kept, when the agent is off the mesh or target has no mesh point nearby.
  bool SetDestination(const Vector3& target);
  // The snapped destination while there is a path; the agent's own position without one;
  // +infinity on each axis while off the mesh.
  Vector3 Destination() const;
  // Teleports onto the mesh point nearest `position`: clears the path and the velocity. False,
  // with nothing changed, when there is no mesh point nearby.
  bool Warp(const Vector3& position);
  // Drops the path; the agent slows down at its acceleration and stays until given a destination.
  void ResetPath();

  // Stopped: no movement along the path (the agent slows down at its acceleration), path kept.
  bool IsStopped() const { return _isStopped; }
  void SetIsStopped(bool stopped) { _isStopped = stopped; }

  // A path from the agent to target without following it. True when Complete or Partial.
  bool CalculatePath(const Vector3& target, NavPath& path) const;
  // Status of the current path; Invalid without one.
  NavPathStatus PathStatus() const { return _hasPath ? _pathStatus : NavPathStatus::Invalid; }
  bool HasPath() const { return _hasPath; }
  bool PathPending() const { return false; }
  // Along the path from the agent to its end, metres; +infinity without a path. Once the agent
  // has arrived it reads at most Settings().StoppingDistance.
  float RemainingDistance() const { return _hasPath ? _remainingDistance : INFINITE_DISTANCE; }
  // The corner the agent is heading for; its own position without a path.
  Vector3 SteeringTarget() const;
  // The corners still ahead, from the agent to the end of its path; empty without a path.
  const std::vector<Vector3>& Corners() const { return _corners; }

  // World velocity of the last update, metres per second.
  Vector3 Velocity() const { return _velocity; }
  // Overrides the velocity the next update starts from; zero halts the agent at once.
  void SetVelocity(const Vector3& velocity) { _velocity = velocity; }

  // Advances dt seconds of scaled game time; dt <= 0 changes nothing.
  void Update(float dt);

  // Switches to another mesh (or none): the agent is placed again at its position, path cleared.
  void SetNavMesh(const NavMesh* mesh);

 private:
  void ClearPath();
  bool PlanPath();
  void RefreshCorners();
  Vector3 SteerDirection() const;
  Vector3 PointAlongPath(float distance) const;
  void Turn(const Vector3& direction, float dt);

  const NavMesh* _mesh = nullptr;
  NavAgentSettings _settings;
  std::unique_ptr<internal::DetourCorridor> _corridor;  // null while off the mesh
  Vector3 _position{0.0f};
  Vector3 _velocity{0.0f};
  float _yaw = 0.0f;
  bool _isStopped = false;
  bool _hasPath = false;
  bool _arrived = false;
  NavPathStatus _pathStatus = NavPathStatus::Invalid;
  Vector3 _destination{0.0f};
  std::vector<Vector3> _corners;
  float _remainingDistance = INFINITE_DISTANCE;
  float _repathTimer = 0.0f;
  bool _warnedOffMesh = false;
};

}  // namespace engine
