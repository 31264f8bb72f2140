#include "engine/navigation/nav_agent.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/math/math.h"
#include "engine/navigation/internal/detour_corridor.h"
#include "engine/navigation/internal/detour_nav_mesh.h"
#include "engine/navigation/nav_mesh.h"

namespace engine {
namespace {

// Corners looked ahead each update. A longer path adds the straight line from the last of them
// to the end, so the remaining distance is then a slight underestimate.
constexpr int MAX_CORNERS = 64;
// Closer than this to the stop point counts as arrived, metres.
constexpr float ARRIVAL_EPSILON = 1e-3f;
// Slower than this the agent keeps its yaw, metres per second.
constexpr float TURN_MIN_SPEED = 1e-3f;

Vector3 Horizontal(const Vector3& v) { return {v.x, 0.0f, v.z}; }

}  // namespace

NavAgent::NavAgent(const NavMesh* mesh, const Vector3& position, const NavAgentSettings& settings)
    : _settings(settings), _position(position) {
  SetNavMesh(mesh);
}

NavAgent::~NavAgent() = default;

void NavAgent::SetNavMesh(const NavMesh* mesh) {
  _mesh = mesh;
  _corridor.reset();
  ClearPath();
  _velocity = kVectorZero;
  Warp(_position);
}

void NavAgent::SetYaw(float degrees) { _yaw = math::Repeat(degrees, 360.0f); }

bool NavAgent::Warp(const Vector3& position) {
  const internal::DetourNavMesh* detour = _mesh ? _mesh->Detour() : nullptr;
  if (!detour) return false;
  const std::optional<internal::MeshLocation> location = detour->FindNearest(position, NavMesh::DEFAULT_SEARCH_EXTENTS);
  if (!location) return false;
  if (!_corridor) _corridor = std::make_unique<internal::DetourCorridor>(*detour);
  _corridor->Reset(*location);
  _position = location->Point;
  _velocity = kVectorZero;
  _warnedOffMesh = false;
  ClearPath();
  return true;
}

void NavAgent::ClearPath() {
  _hasPath = false;
  _arrived = false;
  _pathStatus = NavPathStatus::Invalid;
  _corners.clear();
  _remainingDistance = INFINITE_DISTANCE;
  _repathTimer = 0.0f;
}

void NavAgent::ResetPath() {
  ClearPath();
  if (_corridor) _corridor->Reset({_corridor->CurrentPoly(), _position});
}

bool NavAgent::SetDestination(const Vector3& target) {
  if (!_corridor) {
    if (!_warnedOffMesh) {
      LogWarning("navigation: SetDestination needs an agent placed on a navigation mesh; warp it onto the mesh first");
      _warnedOffMesh = true;
    }
    return false;
  }
  const std::optional<internal::MeshLocation> location =
      _mesh->Detour()->FindNearest(target, NavMesh::DEFAULT_SEARCH_EXTENTS);
  if (!location) return false;
  _destination = location->Point;
  return PlanPath();
}

bool NavAgent::PlanPath() {
  const internal::DetourNavMesh& detour = *_mesh->Detour();
  const std::optional<internal::MeshLocation> end = detour.FindNearest(_destination, NavMesh::DEFAULT_SEARCH_EXTENTS);
  if (!end) return false;
  const internal::PolyPath polys = detour.FindPolyPath({_corridor->CurrentPoly(), _position}, *end);
  if (polys.Polys.empty()) return false;
  // A partial corridor ends on the reachable polygon nearest the destination; aim for its point
  // nearest the destination.
  const Vector3 pathEnd = polys.Partial ? detour.ClosestPointOnPoly(polys.Polys.back(), end->Point) : end->Point;
  _corridor->SetPath(pathEnd, polys.Polys);
  _hasPath = true;
  _arrived = false;
  _pathStatus = polys.Partial ? NavPathStatus::Partial : NavPathStatus::Complete;
  _repathTimer = 0.0f;
  RefreshCorners();
  return true;
}

void NavAgent::RefreshCorners() {
  const bool complete = _corridor->FindCorners(_corners, MAX_CORNERS);
  float distance = 0.0f;
  Vector3 from = _position;
  for (const Vector3& corner : _corners) {
    distance += glm::distance(from, corner);
    from = corner;
  }
  if (!complete) distance += glm::distance(from, _corridor->Target());
  // Within a centimetre of the end Detour reports no corner. Measure that last bit across the
  // floor only: a height difference between two mesh samples must not keep the agent from arriving.
  if (_corners.empty()) distance = math::Magnitude(Horizontal(_corridor->Target() - _position));
  _remainingDistance = distance;
}

Vector3 NavAgent::Destination() const {
  if (!_corridor) return Vector3{INFINITE_DISTANCE};
  return _hasPath ? _destination : _position;
}

Vector3 NavAgent::SteeringTarget() const {
  if (!_hasPath || !_corridor) return _position;
  return _corners.empty() ? _corridor->Target() : _corners.front();
}

bool NavAgent::CalculatePath(const Vector3& target, NavPath& path) const {
  path.Clear();
  if (!_corridor) return false;
  path = _mesh->CalculatePath(_position, target);
  return path.Status != NavPathStatus::Invalid;
}

Vector3 NavAgent::SteerDirection() const {
  const Vector3 target = _corners.empty() ? _corridor->Target() : _corners.front();
  return math::Normalize(Horizontal(target - _position));
}

Vector3 NavAgent::PointAlongPath(float distance) const {
  Vector3 from = _position;
  for (const Vector3& corner : _corners) {
    const float leg = glm::distance(from, corner);
    if (distance <= leg) return leg > 0.0f ? from + (corner - from) * (distance / leg) : corner;
    distance -= leg;
    from = corner;
  }
  return from;
}

void NavAgent::Turn(const Vector3& direction, float dt) {
  if (math::SqrMagnitude(direction) < TURN_MIN_SPEED * TURN_MIN_SPEED) return;
  const float target = std::atan2(direction.x, direction.z) * math::RAD_TO_DEG;
  const float maxTurn = std::max(0.0f, _settings.AngularSpeed) * dt;
  _yaw = math::Repeat(math::MoveTowardsAngle(_yaw, target, maxTurn), 360.0f);
}

void NavAgent::Update(float dt) {
  if (!(dt > 0.0f) || !_corridor) return;
  const float speed = std::max(0.0f, _settings.Speed);
  const float acceleration = std::max(0.0f, _settings.Acceleration);
  const float stopping = std::max(0.0f, _settings.StoppingDistance);

  // What the agent wants this frame: along the path towards the stop point, or standing still.
  Vector3 desired = kVectorZero;
  Vector3 facing = kVectorZero;
  float toStop = 0.0f;
  // The corners and remaining distance are current: every change of position or path refreshes them.
  const bool following = _hasPath && !_isStopped;
  if (following) {
    toStop = _remainingDistance - stopping;
    if (toStop > ARRIVAL_EPSILON) {
      _arrived = false;
      float desiredSpeed = speed;
      if (_settings.AutoBraking) {
        // sqrt(2 a d) in the form a frame-stepped agent can follow: the speed after this step
        // still lets it stop in the distance that will be left, v^2 <= 2 a (d - v dt), and it
        // never has to shed more than a * dt per frame.
        const float brake = acceleration * dt;
        desiredSpeed = std::min(speed, std::sqrt(brake * brake + 2.0f * acceleration * toStop) - brake);
      }
      facing = SteerDirection();
      desired = facing * desiredSpeed;
    } else {
      _arrived = true;
    }
  }

  const Vector3 velocity = math::MoveTowards(Horizontal(_velocity), desired, acceleration * dt);
  const float step = math::Magnitude(velocity) * dt;
  if (following && !_arrived && step >= toStop) {
    // This frame reaches the stop point: end exactly there rather than pass it.
    _corridor->MovePosition(PointAlongPath(toStop));
    _velocity = kVectorZero;
    _arrived = true;
  } else {
    _corridor->MovePosition(_position + velocity * dt);
    // The mesh may have turned or shortened the move (edges, slopes); report what happened.
    _velocity = (_corridor->Position() - _position) / dt;
  }
  _position = _corridor->Position();
  Turn(following && !_arrived ? facing : Horizontal(_velocity), dt);

  if (!_hasPath) return;
  RefreshCorners();
  if (!_arrived) return;
  _remainingDistance = std::min(_remainingDistance, stopping);
  // A partial path may have been cut short by the search limits; look again now and then while
  // waiting at its end, in case the rest of the way is reachable from here.
  if (_pathStatus == NavPathStatus::Partial) {
    _repathTimer += dt;
    if (_repathTimer >= PARTIAL_REPATH_INTERVAL && PlanPath() && _remainingDistance - stopping <= ARRIVAL_EPSILON) {
      _arrived = true;
      _remainingDistance = std::min(_remainingDistance, stopping);
    }
  }
}

}  // namespace engine
