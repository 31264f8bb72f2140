#pragma once
// Conversion between one line of JSON text and engine::Value, for the automation protocol.
#include <string>

#include "engine/core/value.h"

namespace engine {

// False with a message when the text is not one JSON value.
bool ParseJsonLine(const std::string& text, Value& out, std::string& error);
// Compact, deterministic (object keys sorted) JSON text.
std::string ToJsonLine(const Value& value);

}  // namespace engine
