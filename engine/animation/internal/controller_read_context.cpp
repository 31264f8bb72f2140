/*
 * Gives the controller readers their typed field access, error list and name tables. A typed read
 * finds a key, checks its kind and writes the output only on success, so a default set beforehand
 * survives an absent or wrong field. Failures become one line of text each and reading goes on.
 * Parameters and states are declared first and later resolved to indices, with -1 and a recorded
 * error for an unknown name.
 */
#include "engine/animation/internal/controller_read_context.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/animation/animator_controller.h"

namespace engine::internal {

// Nothing is escaped, so a quote inside the text appears as it is.
std::string Quote(const std::string& text) { return "\"" + text + "\""; }
std::string Indexed(const std::string& list, size_t index) { return list + "[" + std::to_string(index) + "]"; }

// Empty parts are left out. For file a.json, where state "Walk" and field speed, the line reads:
// a.json: state "Walk": field "speed": must be 0 or more.
void ControllerReadContext::Error(const std::string& where, const std::string& field, const std::string& problem) {
  std::string line = _file + ": ";
  if (!where.empty()) line += where + ": ";
  if (!field.empty()) line += "field " + Quote(field) + ": ";
  _errors.push_back(line + problem);
}

// The value must be an object; callers check IsObject first. With prefix "events[0]." a stray key
// "tiem" is reported as events[0].tiem.
void ControllerReadContext::CheckFields(const Value& object, std::initializer_list<const char*> known,
                                        const std::string& where, const std::string& prefix) {
  for (const auto& [key, value] : object.AsObject()) {
    if (std::any_of(known.begin(), known.end(), [&](const char* k) { return key == k; })) continue;
    std::string list;
    for (const char* k : known) list += (list.empty() ? "" : ", ") + std::string(k);
    Error(where, prefix + key, "unknown field (expected one of: " + list + ")");
  }
}

// The key is what is looked up in the object, while field is the path shown in messages, such as
// "time" against "events[0].time".
bool ControllerReadContext::Number(const Value& object, const char* key, const std::string& where,
                                   const std::string& field, float& out, bool required) {
  const Value* value = object.Find(key);
  if (!value) {
    if (required) Error(where, field, "missing (a number)");
    return false;
  }
  if (!value->IsNumber()) {
    Error(where, field, std::string("expected a number, found ") + Value::KindName(value->GetKind()));
    return false;
  }
  out = static_cast<float>(value->AsNumber());
  return true;
}

// Accepts 3 and 3.0 but not 2.5. The limits are tested before the cast because converting an
// out-of-range double to int is undefined. Absence is not reported, so a caller that needs the
// field must check for it.
bool ControllerReadContext::WholeNumber(const Value& object, const char* key, const std::string& where,
                                        const std::string& field, int& out) {
  const Value* value = object.Find(key);
  if (!value) return false;
  double d = value->AsNumber();
  if (!value->IsNumber() || d != std::floor(d) || d < std::numeric_limits<int>::min() ||
      d > std::numeric_limits<int>::max()) {
    Error(where, field, "expected a whole number");
    return false;
  }
  out = static_cast<int>(d);
  return true;
}

bool ControllerReadContext::String(const Value& object, const char* key, const std::string& where,
                                   const std::string& field, std::string& out, bool required) {
  const Value* value = object.Find(key);
  if (!value) {
    if (required) Error(where, field, "missing (a string)");
    return false;
  }
  if (!value->IsString()) {
    Error(where, field, std::string("expected a string, found ") + Value::KindName(value->GetKind()));
    return false;
  }
  out = value->AsString();
  return true;
}

bool ControllerReadContext::Bool(const Value& object, const char* key, const std::string& where,
                                 const std::string& field, bool& out) {
  const Value* value = object.Find(key);
  if (!value) return false;
  if (!value->IsBool()) {
    Error(where, field, std::string("expected true or false, found ") + Value::KindName(value->GetKind()));
    return false;
  }
  out = value->AsBool();
  return true;
}

// The result points at the array inside the Value tree and is usable only while that tree lives.
// An empty list gives a non-null pointer, so callers can tell it from an absent one.
const Value::Array* ControllerReadContext::List(const Value& object, const char* key, const std::string& where,
                                                const std::string& field) {
  const Value* value = object.Find(key);
  if (!value) return nullptr;
  if (!value->IsArray()) {
    Error(where, field, std::string("expected a list, found ") + Value::KindName(value->GetKind()));
    return nullptr;
  }
  return &value->AsArray();
}

bool ControllerReadContext::AddParameter(AnimatorParameter parameter) {
  if (_parameterIndex.count(parameter.Name)) return false;
  // The size is taken before the push, so the first parameter gets index 0; the name must also be
  // copied into the map before the parameter is moved.
  _parameterIndex.emplace(parameter.Name, static_cast<int>(_parameters.size()));
  _parameters.push_back(std::move(parameter));
  return true;
}

// Callers need not report a failure again, but must test for -1 before indexing Parameters().
int ControllerReadContext::LookUpParameter(const std::string& name, const std::string& where,
                                           const std::string& field) {
  auto it = _parameterIndex.find(name);
  if (it != _parameterIndex.end()) return it->second;
  Error(where, field, "unknown parameter " + Quote(name) + " (declare it under \"parameters\")");
  return -1;
}

// Both the short and the layer-qualified name map to the same index, so files may refer to a state
// either way.
bool ControllerReadContext::AddStateName(const std::string& name, int index) {
  if (_states.count(name)) return false;
  _states.emplace(name, index);
  _states.emplace(std::string(AnimatorController::BASE_LAYER) + "." + name, index);
  return true;
}

int ControllerReadContext::LookUpState(const std::string& name, const std::string& where, const std::string& field) {
  auto it = _states.find(name);
  if (it != _states.end()) return it->second;
  Error(where, field, "unknown state " + Quote(name) + " (it must be one of the \"states\" names)");
  return -1;
}

}  // namespace engine::internal
