/*
 * Parses controller JSON and either builds an AnimatorController or returns the list of problems
 * found. ReadAnimatorController stops early only for text that is not JSON or whose root is not an
 * object; after that one ControllerReadContext goes through the readers and gathers errors while
 * they carry on. The order matters: parameters are declared before states, because speed
 * parameters and conditions look them up by name, and state names are declared before transitions
 * and the default state are resolved to indices. The controller is built only when the context
 * holds no errors, so placeholder values left by a failed read do not reach it.
 */
#include "engine/animation/internal/animator_controller_reader.h"

#include "engine/animation/internal/controller_read_context.h"
#include "engine/animation/internal/json_value.h"
#include "engine/animation/internal/state_reader.h"
#include "engine/animation/internal/transition_reader.h"

namespace engine::internal {
namespace {

// Runs once parameter.Type is known, since the type decides which kind of JSON value is accepted.
// When "default" is absent the parameter keeps the value it was constructed with.
void ReadParameterDefault(ControllerReadContext& ctx, const Value& entry, const std::string& where,
                          AnimatorParameter& parameter) {
  const Value* value = entry.Find("default");
  if (!value) return;
  switch (parameter.Type) {
    case AnimatorParameterType::Trigger:
      ctx.Error(where, "default", "a trigger has no default (it always starts cleared); remove the field");
      return;
    case AnimatorParameterType::Bool:
      if (value->IsBool()) parameter.DefaultBool = value->AsBool();
      else ctx.Error(where, "default", "expected true or false for a bool parameter");
      return;
    case AnimatorParameterType::Int:
      ctx.WholeNumber(entry, "default", where, "default", parameter.DefaultInt);
      return;
    case AnimatorParameterType::Float:
      ctx.Number(entry, "default", where, "default", parameter.DefaultFloat);
      return;
  }
}

void ReadParameters(ControllerReadContext& ctx, const Value& root) {
  const Value::Array* list = ctx.List(root, "parameters", "", "parameters");
  if (!list) return;
  for (size_t i = 0; i < list->size(); ++i) {
    const Value& entry = (*list)[i];
    std::string where = Indexed("parameters", i);
    if (!entry.IsObject()) {
      ctx.Error(where, "", "expected an object with \"name\" and \"type\"");
      continue;
    }
    ctx.CheckFields(entry, {"name", "type", "default"}, where);
    AnimatorParameter parameter;
    if (!ctx.String(entry, "name", where, "name", parameter.Name, true)) continue;
    where += " " + Quote(parameter.Name);
    if (parameter.Name.empty()) {
      ctx.Error(where, "name", "must not be empty");
      continue;
    }
    std::string type;
    // A parameter with a missing or unknown type is skipped and so never declared; a condition or
    // speedParameter naming it is then reported as unknown too.
    if (!ctx.String(entry, "type", where, "type", type, true)) continue;
    if (type == "trigger") parameter.Type = AnimatorParameterType::Trigger;
    else if (type == "bool") parameter.Type = AnimatorParameterType::Bool;
    else if (type == "int") parameter.Type = AnimatorParameterType::Int;
    else if (type == "float") parameter.Type = AnimatorParameterType::Float;
    else {
      ctx.Error(where, "type", "unknown type " + Quote(type) + " (use trigger, bool, int or float)");
      continue;
    }
    ReadParameterDefault(ctx, entry, where, parameter);
    // The parameter is moved away here, so the message below depends on where, which already
    // carries the quoted name.
    if (!ctx.AddParameter(std::move(parameter))) {
      ctx.Error(where, "name", "a parameter of this name is already declared");
    }
  }
}

std::vector<AnimatorState> ReadStates(ControllerReadContext& ctx, const Value& root) {
  std::vector<AnimatorState> states;
  const Value::Array* list = ctx.List(root, "states", "", "states");
  // An absent field and an empty list both end up here and are reported; Find tells the absent
  // field from one of the wrong kind.
  if (!list || list->empty()) {
    // A present field of the wrong kind has been reported already.
    if (!root.Find("states") || list) ctx.Error("", "states", "needs at least one state");
    return states;
  }
  // Names first, so that transitions may lead to states declared later in the file.
  std::vector<std::string> where(list->size());
  for (size_t i = 0; i < list->size(); ++i) {
    const Value& entry = (*list)[i];
    where[i] = Indexed("states", i);
    // A bad entry is skipped in both passes but keeps its slot, so the entries after it keep their
    // indices.
    if (!entry.IsObject()) {
      ctx.Error(where[i], "", "expected an object with \"name\" and \"length\"");
      continue;
    }
    std::string name;
    if (!ctx.String(entry, "name", where[i], "name", name, true)) continue;
    if (name.empty()) {
      ctx.Error(where[i], "name", "must not be empty");
      continue;
    }
    where[i] = "state " + Quote(name);
    // The stored index is the position in the JSON list, not a count of accepted names. With a
    // broken entry 0 and "Walk" at entry 1, "Walk" maps to 1, which matches states[1] after the
    // resize below.
    if (!ctx.AddStateName(name, static_cast<int>(i))) {
      ctx.Error(where[i], "name", "a state of this name is already declared");
    }
  }
  states.resize(list->size());
  for (size_t i = 0; i < list->size(); ++i) {
    // Entries without a usable name are still read, under a label such as states[2], so their
    // other problems show up in the same pass.
    if ((*list)[i].IsObject()) ReadState(ctx, (*list)[i], where[i], states[i]);
  }
  return states;
}

// Each -1 returned here goes with an error already recorded, so a controller is not built with it.
int ReadDefaultState(ControllerReadContext& ctx, const Value& root) {
  std::string name;
  if (!ctx.String(root, "defaultState", "", "defaultState", name, true)) return -1;
  // Without any named state there is nothing to look it up in; that is reported already.
  if (!ctx.HasStates()) return -1;
  return ctx.LookUpState(name, "", "defaultState");
}

}  // namespace

AnimatorControllerLoadResult ReadAnimatorController(std::string_view text, const std::string& fileName) {
  AnimatorControllerLoadResult result;
  JsonParseResult json = ParseJson(text);
  if (!json.Error.empty()) {
    // No context exists yet, so the file name is put in front by hand, as
    // ControllerReadContext::Error does later.
    result.Errors.push_back(fileName + ": not valid JSON: " + json.Error);
    return result;
  }
  if (!json.Root.IsObject()) {
    result.Errors.push_back(fileName + ": the file must hold one JSON object with \"states\" and \"defaultState\"");
    return result;
  }
  ControllerReadContext ctx(fileName);
  const Value& root = json.Root;
  ctx.CheckFields(root, {"parameters", "defaultState", "states", "anyState"}, "");
  ReadParameters(ctx, root);
  std::vector<AnimatorState> states = ReadStates(ctx, root);
  std::vector<AnimatorTransition> anyState = ReadTransitions(ctx, root, "anyState", "", true);
  int defaultState = ReadDefaultState(ctx, root);
  if (ctx.HasErrors()) {
    result.Errors = ctx.TakeErrors();
    return result;
  }
  // The parameters are moved out of the context, which is why this comes after the last name
  // lookup.
  result.Controller = std::make_shared<AnimatorController>(fileName, std::move(ctx.Parameters()), std::move(states),
                                                           std::move(anyState), defaultState);
  return result;
}

}  // namespace engine::internal
