/*
 * Passes a behaviour's enable switch and routine calls on to the engine reached through its scene
 * object, so these calls need a behaviour that is attached to one.
 */
#include "engine/core/behaviour.h"

#include "engine/core/engine.h"

namespace engine {

Behaviour::~Behaviour() = default;

void Behaviour::SetEnabled(bool enabled) {
  // Setting the same value again must not reach the engine, which decides on hooks from the
  // changed flag.
  if (_enabled == enabled) return;
  _enabled = enabled;
  GetSceneObject().GetEngine().OnBehaviourEnabledChanged(*this);
}

bool Behaviour::IsActiveAndEnabled() const {
  return _enabled && !IsPendingDestroy() && GetSceneObject().ActiveInHierarchy();
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
  return GetSceneObject().GetEngine().Routines().Start(this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle& handle) {
  GetSceneObject().GetEngine().Routines().Stop(handle);
  handle = {};
}

void Behaviour::StopAllRoutines() { GetSceneObject().GetEngine().Routines().StopAllOwnedBy(this); }

}  // namespace engine
