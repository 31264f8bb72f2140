#pragma once
// Animator: plays an animator controller on its object. The AnimationSystem evaluates every
// enabled animator once per frame, after the frame update and routines and before the late
// update, with the scaled frame delta × Speed; so a trigger set in a frame update is consumed in
// the same frame, and state info read in a frame update reflects the previous evaluation.
//
// After each evaluation the current state's transform clip is applied to the local poses of the
// objects it names below this one, and its animation events call the named bindable method (a
// registered Method) on every behaviour of this object — disabled ones included, never those of
// an inactive object, never children's. An event nobody can receive is logged as an error, once
// per method for this animator.
//
// Disabling the animator or deactivating its object resets the state machine and parameters to
// their defaults, unless KeepStateOnDisable is set.
//
// Designer fields: "controller" (asset path, e.g. "animators/velka.json"), "speed",
// "keepStateOnDisable", "unscaledTime". Bindable methods: SetTrigger, ResetTrigger (by name).
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/animation/animator_controller_asset.h"
#include "engine/animation/animator_runtime.h"
#include "engine/animation/animator_state_info.h"
#include "engine/core/behaviour.h"

namespace engine {

class AnimationSystem;
class ComponentRegistry;

class Animator : public Behaviour {
 public:
  static void Register(ComponentRegistry& registry);

  // Multiplies the time the animator advances by; >= 0 (a negative value counts as 0). Default 1.
  float Speed = 1.0f;
  // Keep the state and parameters while disabled or inactive. Default false.
  bool KeepStateOnDisable = false;
  // Advance by the real frame time, so it keeps playing while the game is paused. Default false.
  bool UnscaledTime = false;

  // Replaces the controller; the animator starts over in its default state. Null for none.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  // Null when there is none (or its file failed to load).
  const AnimatorController* GetController() const { return _controller.Controller.get(); }

  // Parameters by name. Unknown names (or no controller) log a warning and do nothing.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetBool(std::string_view name, bool value);
  void SetInteger(std::string_view name, int value);
  void SetFloat(std::string_view name, float value);
  // Smoothed towards value over about dampTime seconds; call every frame with the frame delta.
  void SetFloat(std::string_view name, float value, float dampTime, float deltaTime);
  bool GetBool(std::string_view name) const;
  int GetInteger(std::string_view name) const;
  float GetFloat(std::string_view name) const;

  // Switches to a state at once (short or full name) at a normalised time; no trigger is used.
  void Play(std::string_view state, float normalizedTime = 0.0f);

  // Layer 0 is the only layer. During a transition, current is the source, next the destination.
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
  bool IsInTransition(int layer) const;

  // One evaluation of deltaTime seconds of game time (before Speed), then poses and events.
  // Called by the AnimationSystem; tests may drive it directly.
  void Advance(float deltaTime);

  void OnEnable() override;
  void OnDisable() override;

 private:
  // The state machine of the current controller, built on first use (the controller field may
  // have been written by a scene file, a template copy or a tool); null without a controller.
  // Shared so that an evaluation in progress keeps its runtime even if an event handler
  // replaces the controller.
  const std::shared_ptr<AnimatorRuntime>& Runtime() const;
  // Runtime() or null after a once-only warning naming the action.
  AnimatorRuntime* RuntimeFor(const char* action) const;
  bool CheckLayer(int layer) const;
  void DeliverEvent(const std::string& method, const AnimationEventArg& arg);
  void ApplyPoses();
  // True the first time `key` is reported by this animator.
  bool FirstReport(const std::string& key) const;

  AnimatorControllerAsset _controller;
  mutable std::shared_ptr<AnimatorRuntime> _runtime;
  AnimationSystem* _system = nullptr;  // the system this animator is registered with while enabled
  mutable std::set<std::string> _reported;
};

}  // namespace engine
