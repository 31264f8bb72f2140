#pragma once
// System: an engine module's hook into the frame (physics, navigation, animation, audio, UI,
// the window). Systems are called in the order they were added, at the phases below.
namespace engine {

class Scene;

class System {
 public:
  virtual ~System() = default;
  // After the clocks advanced, before the first start flush: input latching, queued SDK events.
  virtual void OnFrameBegin() {}
  // One fixed step: simulate fixedDelta seconds and deliver the contact callbacks.
  virtual void OnPhysicsStep(float /*fixedDelta*/) {}
  // Pointer and touch dispatch to the screen interface, before the frame update.
  virtual void OnInputDispatch() {}
  // After the frame update and the routine resume point: navigation agents move here.
  virtual void OnAfterFrameUpdate(float /*deltaTime*/) {}
  // Animators evaluate here, before the late update.
  virtual void OnAnimate(float /*deltaTime*/) {}
  // After destruction, before drawing: layout, audio voices.
  virtual void OnBeforeRender(float /*unscaledDeltaTime*/) {}
  // Drawing (the window only).
  virtual void OnRender() {}
  // Before the objects of a scene are destroyed, and after a new scene's objects were created.
  virtual void OnSceneUnloading(Scene& /*scene*/) {}
  virtual void OnSceneLoaded(Scene& /*scene*/) {}
};

}  // namespace engine
