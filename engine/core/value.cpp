/*
 * Gives a Value tolerant reads and self-converting writes. A const accessor asked for the wrong
 * kind falls back to a shared empty constant, while the mutable ones first turn the value into the
 * container they return.
 */
#include "engine/core/value.h"

namespace engine {
namespace {
// The accessors return references, so the fallbacks need static lifetime; a temporary would
// dangle.
const std::string kEmptyString;
const Value::Array kEmptyArray;
const Value::Object kEmptyObject;
}  // namespace

const std::string& Value::AsString() const { return IsString() ? std::get<std::string>(_data) : kEmptyString; }
const Value::Array& Value::AsArray() const { return IsArray() ? std::get<Array>(_data) : kEmptyArray; }
const Value::Object& Value::AsObject() const { return IsObject() ? std::get<Object>(_data) : kEmptyObject; }

// Any other content, such as a number, is discarded first.
Value::Array& Value::MutableArray() {
  if (!IsArray()) _data = Array{};
  return std::get<Array>(_data);
}

Value::Object& Value::MutableObject() {
  if (!IsObject()) _data = Object{};
  return std::get<Object>(_data);
}

const Value* Value::Find(const std::string& key) const {
  if (!IsObject()) return nullptr;
  const auto& object = std::get<Object>(_data);
  auto it = object.find(key);
  return it == object.end() ? nullptr : &it->second;
}

// A missing key is inserted as Null, so use Find to look without changing the object.
Value& Value::operator[](const std::string& key) { return MutableObject()[key]; }

namespace {
template <int N, class V>
bool ToVector(const Value& value, V& out) {
  if (!value.IsArray() || value.AsArray().size() != N) return false;
  for (int i = 0; i < N; ++i) {
    const Value& item = value.AsArray()[i];
    if (!item.IsNumber()) return false;
    // Elements are written as they pass: [1, 2, "x"] returns false with out[0] and out[1] already
    // overwritten.
    out[i] = static_cast<float>(item.AsNumber());
  }
  return true;
}
}  // namespace

bool Value::ToVector2(Vector2& out) const { return ToVector<2>(*this, out); }
bool Value::ToVector3(Vector3& out) const { return ToVector<3>(*this, out); }
bool Value::ToVector4(Vector4& out) const { return ToVector<4>(*this, out); }

const char* Value::KindName(Kind kind) {
  switch (kind) {
    case Kind::Null: return "null";
    case Kind::Bool: return "boolean";
    case Kind::Number: return "number";
    case Kind::String: return "string";
    case Kind::Array: return "list";
    case Kind::Object: return "object";
  }
  return "unknown";
}

}  // namespace engine
