#pragma once
// AnimatorRuntime: the state machine of one animator — its parameter values, the playing state
// and its clock, transitions, animation events and the sampled transform-clip poses. It knows
// nothing of scene objects; the scene layer feeds it time and routes its events and poses.
//
// One evaluation (Evaluate):
//  1. The playing state's time advances by deltaTime × state speed × its speed parameter (a
//     negative product holds the state; playback never runs backwards). Events whose time
//     playback crossed are collected, once per loop for a looping state; a step that spans
//     several loops collects each crossing.
//  2. During a transition: its clock advances; when it reaches the duration the transition ends.
//     No other transition starts while one runs, and none on the evaluation that ends one.
//  3. Otherwise the any-state transitions, then the current state's own, are checked in file
//     order; the first whose conditions hold starts, consuming the triggers it tests. A trigger
//     no transition can use stays set.
//  4. The poses of the playing state (blended during a transition) are sampled.
//  5. The collected events are delivered through the callback, in time order.
//
// Transitions with a duration: the destination takes over playback at once (its time runs,
// its events fire, its transitions wait for the end of the transition). The source keeps its
// clock running only so that its pose fades out and queries still see it: during the duration,
// CurrentStateInfo() is the source, NextStateInfo() the destination and IsInTransition() true.
// An exit time the destination reaches during the transition is still honoured on the first
// evaluation after it ends.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_event_arg.h"
#include "engine/animation/animator_controller.h"
#include "engine/animation/animator_state_info.h"
#include "engine/animation/transform_pose.h"

namespace engine {

using AnimationEventCallback = std::function<void(const std::string& method, const AnimationEventArg& arg)>;

class AnimatorRuntime {
 public:
  // Starts in the controller's default state with every parameter at its default.
  explicit AnimatorRuntime(std::shared_ptr<const AnimatorController> controller);

  const AnimatorController& Controller() const { return *_controller; }
  const std::shared_ptr<const AnimatorController>& SharedController() const { return _controller; }

  // Put in front of this animator's warnings (e.g. its object's path), so they say whose they are.
  void SetLogName(std::string name) { _logName = std::move(name); }

  // Receives every animation event; may be empty. Handlers may set parameters, call Play or
  // Reset, but must not call Evaluate.
  void SetEventCallback(AnimationEventCallback callback) { _onEvent = std::move(callback); }

  // Parameters. A name that is unknown or of another type has no effect and logs a warning,
  // once per name and kind for this animator so a per-frame call cannot flood the log.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetBool(std::string_view name, bool value);
  void SetInt(std::string_view name, int value);
  void SetFloat(std::string_view name, float value);
  // Moves the float towards `target`, smoothed over about `dampTime` seconds (> 0) for a step
  // of `deltaTime` seconds; call it every frame with the frame delta.
  void SetFloat(std::string_view name, float target, float dampTime, float deltaTime);
  // Unknown names read as false / 0 (with the same warning).
  bool GetTrigger(std::string_view name) const;
  bool GetBool(std::string_view name) const;
  int GetInt(std::string_view name) const;
  float GetFloat(std::string_view name) const;
  bool HasParameter(std::string_view name) const { return _controller->FindParameter(name) >= 0; }

  // Advances by deltaTime seconds of animator time (>= 0; negative counts as 0). See above.
  void Evaluate(float deltaTime);

  // Switches to a state at once (short or full name), at a normalised start time, cancelling
  // any transition; no trigger is consumed. An unknown name warns and does nothing.
  void Play(std::string_view state, float normalizedTime = 0.0f);

  // Back to the default state at time 0, parameters at their defaults, no transition.
  void Reset();

  AnimatorStateInfo CurrentStateInfo() const;
  // The destination during a transition; an empty info (no name) otherwise.
  AnimatorStateInfo NextStateInfo() const;
  bool IsInTransition() const { return _transitionSource.State >= 0; }

  // The local poses the current state's transform clip gives its objects, as of the last
  // evaluation (or reset). Empty when the state has no clip. The next Evaluate, Play or Reset
  // replaces the elements; copy a pose to keep it.
  const std::vector<TransformPose>& Poses() const { return _poses; }

 private:
  struct ParameterValue {
    bool Bool = false;  // bool and trigger
    int Int = 0;
    float Float = 0.0f;
    float DampVelocity = 0.0f;  // state of the damped float setter
  };
  // A state being played and its clock, in seconds of state time (double: long idles loop
  // thousands of times without losing precision).
  struct Playback {
    int State = -1;
    double Time = 0.0;
  };
  // A span of normalised time; the start is included only right after a state was entered, so
  // an event or exit time at the entry point is not missed and nothing fires twice.
  struct Window {
    double From = 0.0;
    double To = 0.0;
    bool IncludeFrom = true;
  };

  // Index of the named parameter of that type, or -1 after the once-per-name warning.
  int Lookup(std::string_view name, AnimatorParameterType type, const char* action) const;
  float EffectiveSpeed(const AnimatorState& state) const;
  double Normalized(const Playback& playback) const;
  AnimatorStateInfo InfoFor(const Playback& playback) const;
  bool ConditionsHold(const AnimatorTransition& transition) const;
  bool ExitTimeReached(const AnimatorTransition& transition, const Window& window, bool loop) const;
  const AnimatorTransition* FindTransition(const Window& exitWindow) const;
  void StartTransition(const AnimatorTransition& transition);
  void Enter(int state, float normalizedTime);
  void CollectEvents(const AnimatorState& state, const Window& window, std::vector<const AnimationEvent*>& out) const;
  void SamplePoses();

  std::shared_ptr<const AnimatorController> _controller;
  std::vector<ParameterValue> _values;
  Playback _playing;            // the current state, or the destination during a transition
  Playback _transitionSource;   // the state fading out; State -1 when not in a transition
  float _transitionElapsed = 0.0f;
  float _transitionDuration = 0.0f;
  bool _eventsIncludeStart = true;   // the next event window includes the entry time
  Window _exitWindow;                // normalised span not yet checked for exit times
  std::vector<TransformPose> _poses;
  AnimationEventCallback _onEvent;
  std::string _logName;
  bool _evaluating = false;
  mutable std::set<std::string, std::less<>> _warned;
};

}  // namespace engine
