#pragma once
// Reads JSON text into an engine::Value. Kept apart so that the JSON library stays inside this
// folder's sources.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/value.h"

namespace engine::internal {

struct JsonReadResult {
  Value Root;
  // Set when the text is not valid JSON; Root is then null.
  std::string Error;
  int ErrorLine = 0;
  int ErrorColumn = 0;
  // Object keys written twice. JSON keeps only the last one, which hides a designer's mistake,
  // so readers report them.
  struct RepeatedKey {
    std::string Pointer;  // JSON pointer to the object that holds the key ("/objects/3")
    std::string Key;
  };
  std::vector<RepeatedKey> RepeatedKeys;

  bool Ok() const { return Error.empty(); }
};

JsonReadResult ReadJson(std::string_view text);

}  // namespace engine::internal
