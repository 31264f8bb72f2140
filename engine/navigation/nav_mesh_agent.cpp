/*
 * Ties a scene object to an agent obtained from NavigationSystem in OnEnable and given back in
 * OnDisable. BeforeUpdate copies the component's fields into the agent and Drive copies the
 * agent's pose to the transform, so the agent's own update belongs between them. The position last
 * written by Drive links the two: a transform that no longer matches it was moved by other code,
 * and the agent is warped after it. Without an agent, commands do nothing and queries return
 * fallback values.
 */
#include "engine/navigation/nav_mesh_agent.h"

#include <cmath>

#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/math/math.h"
#include "engine/navigation/nav_agent.h"
#include "engine/navigation/navigation_system.h"

namespace engine {

void NavMeshAgent::Register(ComponentRegistry& registry) {
  registry.Add<NavMeshAgent>("NavMeshAgent")
      .Field("speed", &NavMeshAgent::Speed)
      .Field("angularSpeed", &NavMeshAgent::AngularSpeed)
      .Field("acceleration", &NavMeshAgent::Acceleration)
      .Field("stoppingDistance", &NavMeshAgent::StoppingDistance)
      .Field("autoBraking", &NavMeshAgent::AutoBraking)
      .Field("radius", &NavMeshAgent::Radius)
      .Field("height", &NavMeshAgent::Height)
      .Field("baseOffset", &NavMeshAgent::BaseOffset)
      .Field("updatePosition", &NavMeshAgent::UpdatePosition)
      .Field("updateRotation", &NavMeshAgent::UpdateRotation)
      .State("isStopped", &NavMeshAgent::IsStopped)
      .Getter("remainingDistance", [](const NavMeshAgent& a) { return Value(a.RemainingDistance()); })
      .Getter("hasPath", [](const NavMeshAgent& a) { return Value(a.HasPath()); })
      .Getter("pathStatus", [](const NavMeshAgent& a) { return Value(ToString(a.PathStatus())); })
      .Getter("velocity", [](const NavMeshAgent& a) { return Value(a.Velocity()); })
      .Getter("destination", [](const NavMeshAgent& a) { return Value(a.Destination()); })
      .Method("ResetPath", &NavMeshAgent::ResetPath);
}

// BeforeUpdate overwrites all of the agent's settings with this result, so a field added to
// NavAgentSettings but not copied here would be reset to its default each time.
NavAgentSettings NavMeshAgent::CurrentSettings() const {
  NavAgentSettings settings;
  settings.Speed = Speed;
  settings.AngularSpeed = AngularSpeed;
  settings.Acceleration = Acceleration;
  settings.StoppingDistance = StoppingDistance;
  settings.AutoBraking = AutoBraking;
  settings.Radius = Radius;
  settings.Height = Height;
  settings.BaseOffset = BaseOffset;
  return settings;
}

void NavMeshAgent::OnEnable() {
  _system = GetSceneObject().GetEngine().FindSystem<NavigationSystem>();
  if (!_system) {
    // The flag is not cleared on disable, so repeated enabling logs the error once per component.
    if (!_warnedNoSystem) {
      LogError("navigation: NavMeshAgent on '" + GetSceneObject().GetPath() +
               "' found no NavigationSystem; the app must add one to the engine");
      _warnedNoSystem = true;
    }
    return;
  }
  _agent = _system->AddAgent(*this);
  // The object may have moved while disabled, so an older driven position must not be compared
  // with it.
  _hasDrivenPosition = false;
}

void NavMeshAgent::OnDisable() {
  if (_system && _agent) _system->RemoveAgent(*this);
  _agent = nullptr;
  _hasDrivenPosition = false;
}

// Needs a live agent: unlike Drive, it uses _agent without a null check.
void NavMeshAgent::BeforeUpdate() {
  _agent->Settings() = CurrentSettings();
  _agent->SetIsStopped(IsStopped);
  // Until Drive has written a position there is nothing to compare with, and with UpdatePosition
  // off the object is expected to be elsewhere.
  if (!UpdatePosition || !_hasDrivenPosition) return;
  const Vector3 now = GetTransform().Position();
  if (math::Equal(now, _drivenPosition)) return;
  // Code moved the object: follow it, keeping the errand.
  const bool hadPath = _agent->HasPath();
  // Read before Warp, which clears the path; afterwards Destination() would give the agent's own
  // position.
  const Vector3 destination = _agent->Destination();
  // The agent works with its feet: an object at y = 3 with BaseOffset 1 warps to y = 2. Success
  // also zeroes the velocity, so the agent accelerates from rest.
  if (!_agent->Warp(now - Vector3{0.0f, BaseOffset, 0.0f})) {
    LogWarning("navigation: '" + GetSceneObject().GetPath() +
               "' was moved off the navigation mesh; its agent stays where it was");
    // The agent keeps its path, and if it is on the mesh the next Drive with UpdatePosition on
    // puts the object back at the agent.
    return;
  }
  if (hadPath) _agent->SetDestination(destination);
}

void NavMeshAgent::Drive() {
  if (!_agent || !_agent->IsOnNavMesh()) return;
  Transform& transform = GetTransform();
  if (UpdatePosition) {
    transform.SetPosition(_agent->ObjectPosition());
    // Read back instead of reusing ObjectPosition(), so rounding between setting and getting does
    // not pass for a move by other code.
    _drivenPosition = transform.Position();
    _hasDrivenPosition = true;
  }
  // Only yaw comes from the agent; pitch and roll are set to zero.
  if (UpdateRotation) transform.SetRotation(math::Euler(0.0f, _agent->Yaw(), 0.0f));
}

bool NavMeshAgent::SetDestination(const Vector3& target) { return _agent && _agent->SetDestination(target); }

Vector3 NavMeshAgent::Destination() const {
  return _agent ? _agent->Destination() : Vector3{NavAgent::INFINITE_DISTANCE};
}

bool NavMeshAgent::Warp(const Vector3& position) {
  if (!_agent || !_agent->Warp(position - Vector3{0.0f, BaseOffset, 0.0f})) return false;
  // Moves the object within this call and records the new position, so the next BeforeUpdate does
  // not warp again.
  Drive();
  return true;
}

void NavMeshAgent::ResetPath() {
  if (_agent) _agent->ResetPath();
}

bool NavMeshAgent::CalculatePath(const Vector3& target, NavPath& path) const {
  if (!_agent) {
    // Clears what an earlier query may have left, so the caller cannot mistake old corners for a
    // result.
    path.Clear();
    return false;
  }
  return _agent->CalculatePath(target, path);
}

NavPathStatus NavMeshAgent::PathStatus() const { return _agent ? _agent->PathStatus() : NavPathStatus::Invalid; }
bool NavMeshAgent::HasPath() const { return _agent && _agent->HasPath(); }
float NavMeshAgent::RemainingDistance() const {
  return _agent ? _agent->RemainingDistance() : NavAgent::INFINITE_DISTANCE;
}
Vector3 NavMeshAgent::Velocity() const { return _agent ? _agent->Velocity() : kVectorZero; }
void NavMeshAgent::SetVelocity(const Vector3& velocity) {
  if (_agent) _agent->SetVelocity(velocity);
}
Vector3 NavMeshAgent::SteeringTarget() const {
  // With no agent the target is the object's own position, so a direction computed towards it is
  // zero.
  return _agent ? _agent->SteeringTarget() : GetTransform().Position();
}
bool NavMeshAgent::IsOnNavMesh() const { return _agent && _agent->IsOnNavMesh(); }

}  // namespace engine
