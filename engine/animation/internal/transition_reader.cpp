/*
 * Reads transition lists, both those leaving a state and the any-state list, into
 * AnimatorTransition values. ReadTransitions walks the list, ReadTransition reads one entry and
 * resolves its destination, and ReadCondition checks each condition against the type of the
 * parameter it names. Parameter and state names must be declared in the context beforehand, since
 * they are turned into indices here. Errors are recorded in the context and reading moves on.
 */
#include "engine/animation/internal/transition_reader.h"

#include <algorithm>
#include <map>

namespace engine::internal {
namespace {

// Pairs the spelling used in files with its mode; Name points at a string literal, so it needs no
// ownership.
struct ModeName {
  const char* Name;
  AnimatorConditionMode Mode;
};

// The condition modes each parameter type allows, as the files spell them.
const std::vector<ModeName>& ModesFor(AnimatorParameterType type) {
  // Built on the first call and kept for the rest of the program, so the returned reference stays
  // valid. A parameter type without an entry makes at() throw, so a new type must be added here.
  static const std::map<AnimatorParameterType, std::vector<ModeName>> MODES = {
      {AnimatorParameterType::Trigger, {{"set", AnimatorConditionMode::Set}}},
      {AnimatorParameterType::Bool, {{"true", AnimatorConditionMode::True}, {"false", AnimatorConditionMode::False}}},
      {AnimatorParameterType::Int,
       {{"equals", AnimatorConditionMode::Equals},
        {"notEqual", AnimatorConditionMode::NotEqual},
        {"greater", AnimatorConditionMode::Greater},
        {"less", AnimatorConditionMode::Less}}},
      {AnimatorParameterType::Float,
       {{"greater", AnimatorConditionMode::Greater}, {"less", AnimatorConditionMode::Less}}}};
  return MODES.at(type);
}

// Returns true when the condition is complete enough to keep; each false return has an error
// recorded.
bool ReadCondition(ControllerReadContext& ctx, const Value& entry, const std::string& where,
                   const std::string& field, AnimatorCondition& condition) {
  if (!entry.IsObject()) {
    ctx.Error(where, field, "expected {\"parameter\": name, \"mode\": ...}");
    return false;
  }
  ctx.CheckFields(entry, {"parameter", "mode", "value"}, where, field + ".");
  std::string name;
  std::string mode;
  bool ok = ctx.String(entry, "parameter", where, field + ".parameter", name, true);
  // The read stands before && ok so that it still runs after a bad "parameter", and both fields
  // are reported together.
  ok = ctx.String(entry, "mode", where, field + ".mode", mode, true) && ok;
  if (!ok) return false;
  condition.Parameter = ctx.LookUpParameter(name, where, field + ".parameter");
  if (condition.Parameter < 0) return false;
  AnimatorParameterType type = ctx.Parameters()[condition.Parameter].Type;
  const std::vector<ModeName>& modes = ModesFor(type);
  // The search covers only the modes of this parameter's type, so "greater" on a bool parameter
  // fails and the message offers true, false.
  auto found = std::find_if(modes.begin(), modes.end(), [&](const ModeName& m) { return mode == m.Name; });
  if (found == modes.end()) {
    std::string list;
    for (const ModeName& m : modes) list += (list.empty() ? "" : ", ") + std::string(m.Name);
    ctx.Error(where, field + ".mode", "mode " + Quote(mode) + " does not apply to " +
                                          AnimatorParameterTypeName(type) + " parameter " + Quote(name) +
                                          " (use " + list + ")");
    return false;
  }
  condition.Mode = found->Mode;

  const Value* value = entry.Find("value");
  std::string valueField = field + ".value";
  // For these types the mode says everything, so a stray "value" is an error and the condition is
  // dropped.
  if (type == AnimatorParameterType::Trigger || type == AnimatorParameterType::Bool) {
    if (value) ctx.Error(where, valueField, "mode " + Quote(mode) + " takes no value");
    return !value;
  }
  // Absence is checked here because neither read below reports a missing field.
  if (!value) {
    ctx.Error(where, valueField, "missing (the number to compare " + Quote(name) + " with)");
    return false;
  }
  // The parameter type decides which threshold is filled: an int parameter rejects 2.5, while a
  // float parameter takes it.
  if (type == AnimatorParameterType::Int) {
    return ctx.WholeNumber(entry, "value", where, valueField, condition.IntThreshold);
  }
  return ctx.Number(entry, "value", where, valueField, condition.FloatThreshold);
}

void ReadTransition(ControllerReadContext& ctx, const Value& entry, std::string where, bool anyState,
                    AnimatorTransition& transition) {
  std::string to;
  // where is a by-value copy, so the destination can be added to it. Later messages for this entry
  // then read like anyState[0] (to "Run").
  if (ctx.String(entry, "to", where, "to", to, true)) {
    where += " (to " + Quote(to) + ")";
    transition.Destination = ctx.LookUpState(to, where, "to");
  }
  if (anyState) ctx.CheckFields(entry, {"to", "conditions", "exitTime", "duration", "offset", "toSelf"}, where);
  else ctx.CheckFields(entry, {"to", "conditions", "exitTime", "duration", "offset"}, where);

  // Having a numeric "exitTime" is what turns the exit time on, so an explicit 0 differs from
  // leaving the field out.
  transition.HasExitTime = ctx.Number(entry, "exitTime", where, "exitTime", transition.ExitTime);
  if (transition.HasExitTime && !(transition.ExitTime >= 0.0f)) ctx.Error(where, "exitTime", "must be 0 or more");
  if (ctx.Number(entry, "duration", where, "duration", transition.Duration) && !(transition.Duration >= 0.0f)) {
    ctx.Error(where, "duration", "must be 0 or more seconds");
  }
  if (ctx.Number(entry, "offset", where, "offset", transition.Offset) &&
      !(transition.Offset >= 0.0f && transition.Offset <= 1.0f)) {
    ctx.Error(where, "offset", "must be a normalised time from 0 to 1");
  }
  if (anyState) ctx.Bool(entry, "toSelf", where, "toSelf", transition.CanTransitionToSelf);

  const Value::Array* list = ctx.List(entry, "conditions", where, "conditions");
  if (list) {
    for (size_t c = 0; c < list->size(); ++c) {
      AnimatorCondition condition;
      if (ReadCondition(ctx, (*list)[c], where, Indexed("conditions", c), condition)) {
        transition.Conditions.push_back(condition);
      }
    }
  }
  // Without either, the transition would fire on every evaluation.
  bool noConditions = !entry.Find("conditions") || (list && list->empty());
  // Looks at what the file holds and not at transition.Conditions, so a list whose conditions all
  // failed, or a field of the wrong kind, does not get this second message. An empty list without
  // an exit time does.
  if (!transition.HasExitTime && noConditions) {
    ctx.Error(where, "conditions", "a transition needs at least one condition or an \"exitTime\"");
  }
}

}  // namespace

// An absent list gives an empty result without an error. File order is kept, because transitions
// are checked in that order.
std::vector<AnimatorTransition> ReadTransitions(ControllerReadContext& ctx, const Value& owner, const char* key,
                                                const std::string& ownerWhere, bool anyState) {
  std::vector<AnimatorTransition> transitions;
  const Value::Array* list = ctx.List(owner, key, ownerWhere, key);
  if (!list) return transitions;
  for (size_t i = 0; i < list->size(); ++i) {
    // Gives state "Walk", transitions[0] for a state's own list and plain anyState[0] when there
    // is no owner.
    std::string where = (ownerWhere.empty() ? "" : ownerWhere + ", ") + Indexed(key, i);
    if (!(*list)[i].IsObject()) {
      ctx.Error(where, "", "expected an object with \"to\"");
      continue;
    }
    AnimatorTransition transition;
    ReadTransition(ctx, (*list)[i], where, anyState, transition);
    transitions.push_back(std::move(transition));
  }
  return transitions;
}

}  // namespace engine::internal
