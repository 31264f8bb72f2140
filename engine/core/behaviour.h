#pragma once
// Behaviour: a component with an enabled flag and the lifecycle hooks the game logic is written in.
// Order of one frame and the exact rules of each hook: see engine.h.
#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace engine {

class Collider;
struct Collision;

class Behaviour : public Component {
 public:
  ~Behaviour() override;

  bool IsEnabled() const { return _enabled; }
  // Calls the enable/disable hook synchronously when the object is active in the hierarchy.
  void SetEnabled(bool enabled);
  // Enabled and its object active in the hierarchy, and not being destroyed.
  bool IsActiveAndEnabled() const;

  // Every enable (behaviour enabled and object active in the hierarchy).
  virtual void OnEnable() {}
  // Once in a lifetime, before its first physics step, frame or late frame.
  virtual void OnStart() {}
  virtual void OnPhysicsStep() {}
  virtual void OnFrame() {}
  virtual void OnLateFrame() {}
  virtual void OnDisable() {}
  // Physics contacts, after the step; delivered to disabled behaviours too.
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}

  // Starts a timed routine owned by this behaviour: it runs now until its first wait. It ends when
  // it finishes, is stopped, or this behaviour is destroyed — not when the object is deactivated.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle& handle);
  void StopAllRoutines();

  bool IsStarted() const { return _started; }

 private:
  friend class SceneObject;
  friend class Engine;
  bool _enabled = true;
  bool _enableDelivered = false;  // the enable hook ran and no disable since
  bool _started = false;
  bool _startQueued = false;
};

}  // namespace engine
