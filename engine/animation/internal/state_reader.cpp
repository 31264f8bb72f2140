/*
 * Fills one AnimatorState from its JSON entry, starting at ReadState. Scalar fields come first
 * because the clip reader checks key times against the state's length; events, clip tracks and
 * transitions follow. Problems go to the shared context and reading usually continues with the
 * next field, so a state may hold invalid values, which the recorded error keeps out of a finished
 * controller. Parameters and all state names must already be declared in the context.
 */
#include "engine/animation/internal/state_reader.h"

#include <algorithm>

#include "engine/animation/internal/transition_reader.h"
#include "engine/math/math.h"

namespace engine::internal {
namespace {

// The single member's key picks the argument type, as in {"int": 3}. The size test also makes it
// valid to dereference begin() below.
AnimationEventArg ReadEventArg(ControllerReadContext& ctx, const Value& arg, const std::string& where,
                               const std::string& field) {
  const char* shape = "expected one of {\"float\": x}, {\"int\": n}, {\"string\": s}";
  if (!arg.IsObject() || arg.AsObject().size() != 1) {
    ctx.Error(where, field, shape);
    return {};
  }
  const auto& [kind, value] = *arg.AsObject().begin();
  int whole = 0;
  if (kind == "float" && value.IsNumber()) return AnimationEventArg::Float(static_cast<float>(value.AsNumber()));
  if (kind == "int" && ctx.WholeNumber(arg, "int", where, field + ".int", whole)) return AnimationEventArg::Int(whole);
  if (kind == "string" && value.IsString()) return AnimationEventArg::String(value.AsString());
  // For "int" WholeNumber has already reported the problem, so {"int": 2.5} gives one message
  // instead of two.
  if (kind != "int") ctx.Error(where, field, shape);
  return {};
}

void ReadEvents(ControllerReadContext& ctx, const Value& entry, const std::string& where, AnimatorState& state) {
  const Value::Array* list = ctx.List(entry, "events", where, "events");
  if (!list) return;
  for (size_t i = 0; i < list->size(); ++i) {
    const Value& e = (*list)[i];
    std::string field = Indexed("events", i);
    if (!e.IsObject()) {
      ctx.Error(where, field, "expected an object with \"time\" and \"method\"");
      continue;
    }
    ctx.CheckFields(e, {"time", "method", "arg"}, where, field + ".");
    AnimationEvent event;
    // The range is tested in negated form so that a NaN would fail as well; the other range checks
    // here are written the same way.
    if (ctx.Number(e, "time", where, field + ".time", event.Time, true) &&
        !(event.Time >= 0.0f && event.Time <= 1.0f)) {
      ctx.Error(where, field + ".time", "must be a normalised time from 0 to 1");
    }
    if (ctx.String(e, "method", where, field + ".method", event.Method, true) && event.Method.empty()) {
      ctx.Error(where, field + ".method", "must name the method to call");
    }
    if (const Value* arg = e.Find("arg")) event.Arg = ReadEventArg(ctx, *arg, where, field + ".arg");
    state.Events.push_back(std::move(event));
  }
  // Sorting establishes the time order that AnimatorState::Events promises. It is stable, so two
  // events at 0.5 stay in file order, and it comes last so that the indices in messages match the
  // file.
  std::stable_sort(state.Events.begin(), state.Events.end(),
                   [](const AnimationEvent& a, const AnimationEvent& b) { return a.Time < b.Time; });
}

// Keys of one channel: strictly increasing times within the state, three numbers each.
template <class Add>
void ReadKeys(ControllerReadContext& ctx, const Value& track, const char* channel, const std::string& where,
              const std::string& trackField, float length, Add add) {
  // Position and rotation share these checks and differ only in what add stores. Messages build up
  // paths such as clip[0].position[2].
  std::string field = trackField + "." + channel;
  const Value::Array* keys = ctx.List(track, channel, where, field);
  if (!keys) return;
  if (keys->empty()) ctx.Error(where, field, "needs at least one key");
  // Starts below 0 so that a first key at time 0 passes the strictly increasing test.
  float previous = -1.0f;
  for (size_t k = 0; k < keys->size(); ++k) {
    const Value& key = (*keys)[k];
    std::string keyField = Indexed(field, k);
    if (!key.IsObject()) {
      ctx.Error(where, keyField, "expected {\"t\": seconds, \"value\": [x, y, z]}");
      continue;
    }
    ctx.CheckFields(key, {"t", "value"}, where, keyField + ".");
    float time = 0.0f;
    if (!ctx.Number(key, "t", where, keyField + ".t", time, true)) continue;
    if (!(time >= 0.0f && time <= length)) {
      ctx.Error(where, keyField + ".t", "must lie within the state, 0 to " + std::to_string(length) + " seconds");
    } else if (!(time > previous)) {
      ctx.Error(where, keyField + ".t", "key times must be strictly increasing");
    }
    // Updated even after a reported time, so each key is compared with the one just before it. For
    // 0, 0.5, 0.3, 0.4 only 0.3 is reported, since 0.4 is above 0.3. A key without a readable time
    // leaves it unchanged.
    previous = time;
    Vector3 value;
    const Value* v = key.Find("value");
    if (!v || !v->ToVector3(value)) {
      ctx.Error(where, keyField + ".value", "expected three numbers [x, y, z]");
      continue;
    }
    add(time, value);
  }
}

void ReadClip(ControllerReadContext& ctx, const Value& entry, const std::string& where, AnimatorState& state) {
  const Value::Array* list = ctx.List(entry, "clip", where, "clip");
  if (!list) return;
  for (size_t i = 0; i < list->size(); ++i) {
    const Value& t = (*list)[i];
    std::string field = Indexed("clip", i);
    if (!t.IsObject()) {
      ctx.Error(where, field, "expected an object with \"path\" and \"position\" or \"rotation\" keys");
      continue;
    }
    ctx.CheckFields(t, {"path", "position", "rotation"}, where, field + ".");
    TransformTrack track;
    ctx.String(t, "path", where, field + ".path", track.Path, true);
    // Compares with the tracks read so far, so the later of two tracks sharing a path is the one
    // reported.
    bool duplicate = std::any_of(state.Clip.Tracks.begin(), state.Clip.Tracks.end(),
                                 [&](const TransformTrack& other) { return other.Path == track.Path; });
    if (duplicate) ctx.Error(where, field + ".path", "the path " + Quote(track.Path) + " already has a track");
    ReadKeys(ctx, t, "position", where, field, state.Length,
             [&](float time, const Vector3& v) { track.Position.push_back({time, v}); });
    // The three numbers pass through math::Euler at load time, so the track stores its result and
    // not the angles.
    ReadKeys(ctx, t, "rotation", where, field, state.Length,
             [&](float time, const Vector3& v) { track.Rotation.push_back({time, math::Euler(v)}); });
    // Tests whether the fields are present, not whether keys were stored, so an empty or malformed
    // key list gets only its own message.
    if (!t.Find("position") && !t.Find("rotation")) {
      ctx.Error(where, field, "a track needs \"position\" or \"rotation\" keys");
    }
    state.Clip.Tracks.push_back(std::move(track));
  }
}

}  // namespace

void ReadState(ControllerReadContext& ctx, const Value& entry, const std::string& where, AnimatorState& state) {
  ctx.CheckFields(entry, {"name", "length", "loop", "speed", "speedParameter", "events", "clip", "transitions"},
                  where);
  // Not marked as required, because ReadStates has already reported a missing name.
  ctx.String(entry, "name", where, "name", state.Name);
  // The length must be set before ReadClip runs. If it is missing, the default of 1 second stays
  // and key times are checked against that.
  if (ctx.Number(entry, "length", where, "length", state.Length, true) && !(state.Length > 0.0f)) {
    ctx.Error(where, "length", "must be greater than 0 seconds");
  }
  ctx.Bool(entry, "loop", where, "loop", state.Loop);
  if (ctx.Number(entry, "speed", where, "speed", state.Speed) && !(state.Speed >= 0.0f)) {
    ctx.Error(where, "speed", "must be 0 or more");
  }
  std::string speedParameter;
  if (ctx.String(entry, "speedParameter", where, "speedParameter", speedParameter)) {
    // A result of -1 means the lookup failed and was reported; the test below keeps it from being
    // used as an index.
    state.SpeedParameter = ctx.LookUpParameter(speedParameter, where, "speedParameter");
    if (state.SpeedParameter >= 0 && ctx.Parameters()[state.SpeedParameter].Type != AnimatorParameterType::Float) {
      ctx.Error(where, "speedParameter",
                "parameter " + Quote(speedParameter) + " is " +
                    AnimatorParameterTypeName(ctx.Parameters()[state.SpeedParameter].Type) +
                    "; a speed multiplier must be a float parameter");
    }
  }
  ReadEvents(ctx, entry, where, state);
  ReadClip(ctx, entry, where, state);
  // Passing false makes "toSelf" an unknown field here, as it belongs to any-state transitions.
  state.Transitions = ReadTransitions(ctx, entry, "transitions", where, false);
}

}  // namespace engine::internal
