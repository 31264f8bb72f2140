/*
 * Parses text with nlohmann::json and copies the result recursively into a Value tree. A syntax
 * error is caught and handed back as text in Error, with Root left default-constructed.
 */
#include "engine/animation/internal/json_value.h"

#include <nlohmann/json.hpp>

namespace engine::internal {
namespace {

Value ToValue(const nlohmann::json& json) {
  switch (json.type()) {
    case nlohmann::json::value_t::boolean: return Value(json.get<bool>());
    // Integers and fractions all become double, so 3 and 3.0 read alike; integers beyond 2^53 may
    // be rounded.
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
    case nlohmann::json::value_t::number_float: return Value(json.get<double>());
    case nlohmann::json::value_t::string: return Value(json.get<std::string>());
    case nlohmann::json::value_t::array: {
      Value::Array array;
      array.reserve(json.size());
      for (const auto& item : json) array.push_back(ToValue(item));
      return Value(std::move(array));
    }
    case nlohmann::json::value_t::object: {
      Value::Object object;
      for (auto it = json.begin(); it != json.end(); ++it) object.emplace(it.key(), ToValue(it.value()));
      return Value(std::move(object));
    }
    // JSON null lands here and becomes a default-constructed Value.
    default: return Value();
  }
}

}  // namespace

JsonParseResult ParseJson(std::string_view text) {
  JsonParseResult result;
  try {
    result.Root = ToValue(nlohmann::json::parse(text.begin(), text.end()));
  } catch (const nlohmann::json::parse_error& e) {
    result.Error = e.what();
  }
  return result;
}

}  // namespace engine::internal
