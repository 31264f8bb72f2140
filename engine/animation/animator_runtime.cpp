/*
 * Runs one animator's state machine over a shared, read-only controller. Evaluate moves the
 * playing clock, turns the stretch of time just covered into windows, and uses those to find
 * crossed events and exit times. A state change made by a transition, Play or Reset goes through
 * Enter, which restarts the clock and both windows. Clocks count on without wrapping at the end of
 * a loop; only pose sampling folds them back into the clip.
 */
#include "engine/animation/animator_runtime.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>

#include "engine/core/log.h"
#include "engine/math/math.h"

namespace engine {
namespace {

// The points p, p+1, p+2, ... (or p alone when !repeat) that lie in a window of normalised
// time: the index of the first one and how many there are.
struct Crossings {
  int First = 0;
  int Count = 0;
};

// The window's end is included and its start only on request, so adjoining windows never count a
// point twice. Example: point 0.5, window 0.4 to 2.6, start excluded, repeating: first is
// floor(-0.1) + 1 = 0 and last is floor(2.1) = 2, giving three crossings at 0.5, 1.5 and 2.5.
Crossings FindCrossings(double point, double from, double to, bool includeFrom, bool repeat) {
  if (!repeat) {
    bool after = includeFrom ? point >= from : point > from;
    return {0, after && point <= to ? 1 : 0};
  }
  // The clamp to 0 drops repeats before the point itself: a point at 1.0 with an included start of
  // 0 would otherwise yield index -1.
  double first = std::max(includeFrom ? std::ceil(from - point) : std::floor(from - point) + 1.0, 0.0);
  double last = std::floor(to - point);
  if (last < first) return {};
  return {static_cast<int>(first), static_cast<int>(last - first) + 1};
}

}  // namespace

AnimatorRuntime::AnimatorRuntime(std::shared_ptr<const AnimatorController> controller)
    : _controller(std::move(controller)) {
  assert(_controller && "an animator runtime needs a controller");
  Reset();
}

int AnimatorRuntime::Lookup(std::string_view name, AnimatorParameterType type, const char* action) const {
  int index = _controller->FindParameter(name);
  if (index >= 0 && _controller->Parameters()[index].Type == type) return index;
  std::string key = std::string(AnimatorParameterTypeName(type)) + ":" + std::string(name);
  // insert reports true only the first time a key is added, which limits the warning to once. The
  // set is mutable so that the const getters can warn too.
  if (_warned.insert(key).second) {
    std::string message = (_logName.empty() ? "" : _logName + ": ") + _controller->FileName() + ": cannot " + action + " \"" + std::string(name) + "\": ";
    if (index < 0) {
      message += "the animator has no parameter of that name";
    } else {
      message += "it is a " + std::string(AnimatorParameterTypeName(_controller->Parameters()[index].Type)) +
                 " parameter, not a " + AnimatorParameterTypeName(type);
    }
    LogWarning(message);
  }
  return -1;
}

void AnimatorRuntime::SetTrigger(std::string_view name) {
  int i = Lookup(name, AnimatorParameterType::Trigger, "set trigger");
  if (i >= 0) _values[i].Bool = true;
}

void AnimatorRuntime::ResetTrigger(std::string_view name) {
  int i = Lookup(name, AnimatorParameterType::Trigger, "reset trigger");
  if (i >= 0) _values[i].Bool = false;
}

void AnimatorRuntime::SetBool(std::string_view name, bool value) {
  int i = Lookup(name, AnimatorParameterType::Bool, "set bool");
  if (i >= 0) _values[i].Bool = value;
}

void AnimatorRuntime::SetInt(std::string_view name, int value) {
  int i = Lookup(name, AnimatorParameterType::Int, "set int");
  if (i >= 0) _values[i].Int = value;
}

void AnimatorRuntime::SetFloat(std::string_view name, float value) {
  int i = Lookup(name, AnimatorParameterType::Float, "set float");
  if (i >= 0) {
    _values[i].Float = value;
    // A direct set drops the smoothing speed, so a later damped call starts from rest.
    _values[i].DampVelocity = 0.0f;
  }
}

void AnimatorRuntime::SetFloat(std::string_view name, float target, float dampTime, float deltaTime) {
  int i = Lookup(name, AnimatorParameterType::Float, "set float");
  if (i < 0) return;
  ParameterValue& v = _values[i];
  if (dampTime <= 0.0f) {
    v.Float = target;
    v.DampVelocity = 0.0f;
    return;
  }
  // The velocity stays with the parameter between calls, which keeps the motion continuous from
  // frame to frame.
  v.Float = math::SmoothDamp(v.Float, target, v.DampVelocity, dampTime, deltaTime);
}

bool AnimatorRuntime::GetTrigger(std::string_view name) const {
  int i = Lookup(name, AnimatorParameterType::Trigger, "read trigger");
  return i >= 0 && _values[i].Bool;
}

bool AnimatorRuntime::GetBool(std::string_view name) const {
  int i = Lookup(name, AnimatorParameterType::Bool, "read bool");
  return i >= 0 && _values[i].Bool;
}

int AnimatorRuntime::GetInt(std::string_view name) const {
  int i = Lookup(name, AnimatorParameterType::Int, "read int");
  return i >= 0 ? _values[i].Int : 0;
}

float AnimatorRuntime::GetFloat(std::string_view name) const {
  int i = Lookup(name, AnimatorParameterType::Float, "read float");
  return i >= 0 ? _values[i].Float : 0.0f;
}

float AnimatorRuntime::EffectiveSpeed(const AnimatorState& state) const {
  float speed = state.Speed;
  if (state.SpeedParameter >= 0) speed *= _values[state.SpeedParameter].Float;
  // Playback never runs backwards: a negative multiplier holds the state where it is.
  return speed > 0.0f ? speed : 0.0f;
}

// Counts whole loops too: 3.0 seconds in a state of length 1.2 gives 2.5, halfway through the
// third pass.
double AnimatorRuntime::Normalized(const Playback& playback) const {
  return playback.Time / _controller->States()[playback.State].Length;
}

AnimatorStateInfo AnimatorRuntime::InfoFor(const Playback& playback) const {
  AnimatorStateInfo info;
  if (playback.State < 0) return info;
  const AnimatorState& state = _controller->States()[playback.State];
  info.Name = state.Name;
  info.FullName = state.FullName;
  info.Speed = EffectiveSpeed(state);
  // Length as it plays out in real time: 1.2 seconds at speed 2 reports 0.6. A held state reports
  // its unscaled length, which avoids dividing by zero.
  info.Length = info.Speed > 0.0f ? state.Length / info.Speed : state.Length;
  info.NormalizedTime = static_cast<float>(Normalized(playback));
  info.Loop = state.Loop;
  return info;
}

AnimatorStateInfo AnimatorRuntime::CurrentStateInfo() const {
  return InfoFor(IsInTransition() ? _transitionSource : _playing);
}

AnimatorStateInfo AnimatorRuntime::NextStateInfo() const {
  return IsInTransition() ? InfoFor(_playing) : AnimatorStateInfo{};
}

// With no conditions this is true, leaving the exit time alone to decide.
bool AnimatorRuntime::ConditionsHold(const AnimatorTransition& transition) const {
  for (const AnimatorCondition& c : transition.Conditions) {
    const ParameterValue& v = _values[c.Parameter];
    bool isInt = _controller->Parameters()[c.Parameter].Type == AnimatorParameterType::Int;
    bool holds = false;
    switch (c.Mode) {
      case AnimatorConditionMode::Set:
      case AnimatorConditionMode::True: holds = v.Bool; break;
      case AnimatorConditionMode::False: holds = !v.Bool; break;
      case AnimatorConditionMode::Equals: holds = v.Int == c.IntThreshold; break;
      case AnimatorConditionMode::NotEqual: holds = v.Int != c.IntThreshold; break;
      case AnimatorConditionMode::Greater: holds = isInt ? v.Int > c.IntThreshold : v.Float > c.FloatThreshold; break;
      case AnimatorConditionMode::Less: holds = isInt ? v.Int < c.IntThreshold : v.Float < c.FloatThreshold; break;
    }
    if (!holds) return false;
  }
  return true;
}

bool AnimatorRuntime::ExitTimeReached(const AnimatorTransition& transition, const Window& window, bool loop) const {
  // A looping state meets an exit time below 1 once per loop; any other exit time is met once.
  bool repeat = loop && transition.ExitTime < 1.0f;
  return FindCrossings(transition.ExitTime, window.From, window.To, window.IncludeFrom, repeat).Count > 0;
}

// The exit time must be crossed in the same evaluation in which the conditions hold; a crossing
// whose conditions fail is not remembered. The returned pointer refers into the controller.
const AnimatorTransition* AnimatorRuntime::FindTransition(const Window& exitWindow) const {
  const AnimatorState& current = _controller->States()[_playing.State];
  auto passes = [&](const AnimatorTransition& t) {
    if (t.HasExitTime && !ExitTimeReached(t, exitWindow, current.Loop)) return false;
    return ConditionsHold(t);
  };
  for (const AnimatorTransition& t : _controller->AnyStateTransitions()) {
    if (t.Destination == _playing.State && !t.CanTransitionToSelf) continue;
    if (passes(t)) return &t;
  }
  for (const AnimatorTransition& t : current.Transitions) {
    if (passes(t)) return &t;
  }
  return nullptr;
}

// The source must be copied before Enter overwrites _playing. With a duration of 0 no source is
// recorded, so the switch is immediate and IsInTransition stays false.
void AnimatorRuntime::StartTransition(const AnimatorTransition& transition) {
  for (const AnimatorCondition& c : transition.Conditions) {
    if (_controller->Parameters()[c.Parameter].Type == AnimatorParameterType::Trigger) _values[c.Parameter].Bool = false;
  }
  if (transition.Duration > 0.0f) {
    _transitionSource = _playing;
    _transitionElapsed = 0.0f;
    _transitionDuration = transition.Duration;
  }
  Enter(transition.Destination, transition.Offset);
}

void AnimatorRuntime::Enter(int state, float normalizedTime) {
  _playing.State = state;
  // The offset is a fraction of the destination's length: 0.25 of a 1.2 second state starts at 0.3
  // seconds.
  _playing.Time = static_cast<double>(normalizedTime) * _controller->States()[state].Length;
  _eventsIncludeStart = true;
  // An empty window that includes its start, so an exit time exactly at the entry point still
  // counts.
  _exitWindow = {normalizedTime, normalizedTime, true};
}

void AnimatorRuntime::CollectEvents(const AnimatorState& state, const Window& window,
                                    std::vector<const AnimationEvent*>& out) const {
  // Each hit carries its unwrapped time, so sorting works across loops: events at 0.1 and 0.9 in a
  // window from 0.8 to 2.2 come out as 0.9, 1.1, 1.9, 2.1.
  std::vector<std::pair<double, const AnimationEvent*>> hits;
  for (const AnimationEvent& event : state.Events) {
    Crossings c = FindCrossings(event.Time, window.From, window.To, window.IncludeFrom, state.Loop);
    for (int k = c.First; k < c.First + c.Count; ++k) hits.emplace_back(event.Time + k, &event);
  }
  // Events are stored by time, so a stable sort keeps file order among simultaneous ones.
  std::stable_sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& hit : hits) out.push_back(hit.second);
}

void AnimatorRuntime::Evaluate(float deltaTime) {
  assert(!_evaluating && "Evaluate must not be called from an animation event handler");
  _evaluating = true;
  // Written as a negated test so that NaN also becomes 0.
  if (!(deltaTime > 0.0f)) deltaTime = 0.0f;
  // Keeps the events collected below alive even if a handler drops this runtime's controller.
  std::shared_ptr<const AnimatorController> controller = _controller;
  const AnimatorState& state = controller->States()[_playing.State];

  // The window opens at the clock's value before the step and closes at its value after it.
  Window played{Normalized(_playing), 0.0, _eventsIncludeStart};
  _playing.Time += static_cast<double>(deltaTime) * EffectiveSpeed(state);
  played.To = Normalized(_playing);
  _eventsIncludeStart = false;
  std::vector<const AnimationEvent*> fired;
  CollectEvents(state, played, fired);

  // The source's clock moves but its events are not collected. _exitWindow is left alone here, so
  // it still reaches back to the entry point when transitions are next checked.
  if (IsInTransition()) {
    const AnimatorState& source = controller->States()[_transitionSource.State];
    _transitionSource.Time += static_cast<double>(deltaTime) * EffectiveSpeed(source);
    _transitionElapsed += deltaTime;
    if (_transitionElapsed >= _transitionDuration) _transitionSource = {};
  } else {
    Window exitWindow = _exitWindow;
    exitWindow.To = played.To;
    // Must come before StartTransition, because Enter sets this window for the new state and a
    // later write would replace it.
    _exitWindow = {played.To, played.To, false};
    if (const AnimatorTransition* transition = FindTransition(exitWindow)) StartTransition(*transition);
  }
  // Sampled before the callbacks run, so handlers read the poses of this evaluation.
  SamplePoses();

  if (!fired.empty() && _onEvent) {
    // A copy, so a handler may replace the callback while it runs.
    AnimationEventCallback callback = _onEvent;
    for (const AnimationEvent* event : fired) callback(event->Method, event->Arg);
  }
  _evaluating = false;
}

void AnimatorRuntime::Play(std::string_view state, float normalizedTime) {
  int index = _controller->FindState(state);
  if (index < 0) {
    // The "state:" prefix keeps these keys apart from the parameter keys, which begin with a type
    // name.
    if (_warned.insert("state:" + std::string(state)).second) {
      LogWarning((_logName.empty() ? "" : _logName + ": ") + _controller->FileName() + ": cannot play \"" + std::string(state) + "\": no state of that name");
    }
    return;
  }
  // Without this the old source would go on fading into the state being played.
  _transitionSource = {};
  Enter(index, std::max(normalizedTime, 0.0f));
  SamplePoses();
}

void AnimatorRuntime::Reset() {
  const std::vector<AnimatorParameter>& parameters = _controller->Parameters();
  // Also sizes the array to match the controller's parameters and clears the damping velocities.
  _values.assign(parameters.size(), ParameterValue{});
  for (size_t i = 0; i < parameters.size(); ++i) {
    _values[i].Bool = parameters[i].Type == AnimatorParameterType::Bool && parameters[i].DefaultBool;
    _values[i].Int = parameters[i].DefaultInt;
    _values[i].Float = parameters[i].DefaultFloat;
  }
  _transitionSource = {};
  _transitionElapsed = 0.0f;
  _transitionDuration = 0.0f;
  Enter(_controller->DefaultState(), 0.0f);
  SamplePoses();
}

// A looping clock wraps, so 3.0 seconds in a 1.2 second state samples at 0.6; a state that does
// not loop holds at its end.
void AnimatorRuntime::SamplePoses() {
  auto clipTime = [&](const Playback& playback) {
    const AnimatorState& state = _controller->States()[playback.State];
    double time = state.Loop ? std::fmod(playback.Time, static_cast<double>(state.Length))
                             : std::min(playback.Time, static_cast<double>(state.Length));
    return static_cast<float>(time);
  };
  const AnimatorState& playing = _controller->States()[_playing.State];
  _poses = playing.Clip.Sample(clipTime(_playing));
  if (!IsInTransition()) return;
  const AnimatorState& source = _controller->States()[_transitionSource.State];
  // With no source poses to fade from, the destination's are used at full strength.
  if (source.Clip.Empty()) return;
  // The finished share of the transition: 0.1 seconds into a 0.25 second duration gives 0.4.
  float weight = _transitionDuration > 0.0f ? std::min(1.0f, _transitionElapsed / _transitionDuration) : 1.0f;
  _poses = BlendPoses(source.Clip.Sample(clipTime(_transitionSource)), _poses, weight);
}

}  // namespace engine
