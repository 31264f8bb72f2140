#pragma once
// Turns JSON text into the engine's Value tree, so the readers of controller files need no JSON
// library in their headers.
#include <string>
#include <string_view>

#include "engine/core/value.h"

namespace engine::internal {

struct JsonParseResult {
  Value Root;
  std::string Error;  // empty on success; otherwise the parser's message with line and column
};

JsonParseResult ParseJson(std::string_view text);

}  // namespace engine::internal
