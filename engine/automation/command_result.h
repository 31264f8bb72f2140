#pragma once
// The outcome of one automation command: an answer body on success, or a message.
#include <string>

#include "engine/core/value.h"

namespace engine {

struct CommandResult {
  bool ok = true;
  Value body;  // an object; its members are merged into the answer next to "ok"
  std::string error;

  static CommandResult Ok(Value body = Value(Value::Object{})) { return {true, std::move(body), {}}; }
  static CommandResult Fail(std::string message) { return {false, Value(), std::move(message)}; }
};

}  // namespace engine
