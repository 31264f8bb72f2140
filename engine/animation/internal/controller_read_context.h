#pragma once
// ControllerReadContext: the state of reading one controller file — the problems found so far,
// the parameters and state names declared, and typed field reads that report what is wrong.
// Problems are collected rather than stopping at the first, so a designer sees everything wrong
// with a file in one pass. Each names the place in the file ("where": a parameter, state or
// transition) and the field inside it.
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "engine/animation/animator_parameter.h"
#include "engine/core/value.h"

namespace engine::internal {

std::string Quote(const std::string& text);
// "list[index]", the way a field inside a list is named in messages.
std::string Indexed(const std::string& list, size_t index);

class ControllerReadContext {
 public:
  explicit ControllerReadContext(std::string fileName) : _file(std::move(fileName)) {}

  const std::string& FileName() const { return _file; }
  void Error(const std::string& where, const std::string& field, const std::string& problem);
  bool HasErrors() const { return !_errors.empty(); }
  std::vector<std::string> TakeErrors() { return std::move(_errors); }

  // Reports every member of `object` not in `known`; `prefix` is put before field names.
  void CheckFields(const Value& object, std::initializer_list<const char*> known, const std::string& where,
                   const std::string& prefix = "");
  // Typed members: absent keeps `out` (an error when required); the wrong kind is an error.
  // True when `out` was read.
  bool Number(const Value& object, const char* key, const std::string& where, const std::string& field,
              float& out, bool required = false);
  bool WholeNumber(const Value& object, const char* key, const std::string& where, const std::string& field,
                   int& out);
  bool String(const Value& object, const char* key, const std::string& where, const std::string& field,
              std::string& out, bool required = false);
  bool Bool(const Value& object, const char* key, const std::string& where, const std::string& field, bool& out);
  // A list member; nullptr when absent or (reported) not a list.
  const Value::Array* List(const Value& object, const char* key, const std::string& where, const std::string& field);

  // Declared names. Lookups report an unknown name and return -1.
  std::vector<AnimatorParameter>& Parameters() { return _parameters; }
  bool AddParameter(AnimatorParameter parameter);  // false when the name is taken
  int LookUpParameter(const std::string& name, const std::string& where, const std::string& field);
  bool AddStateName(const std::string& name, int index);  // false when the name is taken
  bool HasStates() const { return !_states.empty(); }
  int LookUpState(const std::string& name, const std::string& where, const std::string& field);

 private:
  std::string _file;
  std::vector<std::string> _errors;
  std::vector<AnimatorParameter> _parameters;
  std::map<std::string, int> _parameterIndex;
  std::map<std::string, int> _states;  // short and full names
};

}  // namespace engine::internal
