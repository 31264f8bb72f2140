/*
 * Converts between nlohmann::json trees and Value by walking both recursively. Parsing reports bad
 * text through a return value instead of an exception, and writing yields a single line, as the
 * line-based protocol needs.
 */
#include "engine/automation/json_line.h"

#include <cmath>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

Value FromJson(const nlohmann::json& j) {
  switch (j.type()) {
    case nlohmann::json::value_t::null: return Value();
    case nlohmann::json::value_t::boolean: return Value(j.get<bool>());
    // Value gets every number as a double, whichever of the three forms the parser chose.
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
    case nlohmann::json::value_t::number_float: return Value(j.get<double>());
    case nlohmann::json::value_t::string: return Value(j.get<std::string>());
    case nlohmann::json::value_t::array: {
      Value::Array a;
      for (const auto& e : j) a.push_back(FromJson(e));
      return Value(std::move(a));
    }
    case nlohmann::json::value_t::object: {
      Value::Object o;
      for (auto it = j.begin(); it != j.end(); ++it) o[it.key()] = FromJson(it.value());
      return Value(std::move(o));
    }
    default: return Value();
  }
}

nlohmann::json ToJson(const Value& v) {
  switch (v.GetKind()) {
    case Value::Kind::Null: return nullptr;
    case Value::Kind::Bool: return v.AsBool();
    case Value::Kind::Number: {
      // 750.0 goes out as 750 and 0.5 stays 0.5. The bound lies just under 2^53, so the cast is
      // exact and fits a long long.
      double d = v.AsNumber();
      // JSON has no NaN or infinity, so both become null.
      if (!std::isfinite(d)) return nullptr;
      // Whole numbers print as integers so that answers read naturally ("frame":750).
      if (d == std::floor(d) && std::fabs(d) < 9.0e15) return static_cast<long long>(d);
      return d;
    }
    case Value::Kind::String: return v.AsString();
    case Value::Kind::Array: {
      nlohmann::json a = nlohmann::json::array();
      for (const auto& e : v.AsArray()) a.push_back(ToJson(e));
      return a;
    }
    case Value::Kind::Object: {
      nlohmann::json o = nlohmann::json::object();
      for (const auto& [k, e] : v.AsObject()) o[k] = ToJson(e);
      return o;
    }
  }
  return nullptr;
}

}  // namespace

bool ParseJsonLine(const std::string& text, Value& out, std::string& error) {
  // The false turns exceptions off; bad text, including an empty line, gives a discarded value.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded()) {
    error = "malformed command: not one JSON value";
    return false;
  }
  out = FromJson(j);
  return true;
}

// Indent -1 selects compact output, and line breaks inside strings are escaped, so the answer
// stays on one line.
std::string ToJsonLine(const Value& value) {
  // Invalid UTF-8 in a text must not end the run: replace it.
  return ToJson(value).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace engine
