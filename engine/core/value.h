#pragma once
// Value: a small JSON-like tree used wherever data crosses into the engine from outside — scene
// files, the automation protocol, event-list arguments — so that no public header needs a JSON library.
#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "engine/math/types.h"

namespace engine {

class Value {
 public:
  using Array = std::vector<Value>;
  using Object = std::map<std::string, Value>;
  enum class Kind { Null, Bool, Number, String, Array, Object };

  Value() = default;
  Value(std::nullptr_t) {}
  Value(bool b) : _data(b) {}
  Value(int i) : _data(static_cast<double>(i)) {}
  Value(int64_t i) : _data(static_cast<double>(i)) {}
  Value(float f) : _data(static_cast<double>(f)) {}
  Value(double d) : _data(d) {}
  Value(const char* s) : _data(std::string(s)) {}
  Value(std::string s) : _data(std::move(s)) {}
  Value(Array a) : _data(std::move(a)) {}
  Value(Object o) : _data(std::move(o)) {}
  Value(const Vector2& v) : _data(Array{v.x, v.y}) {}
  Value(const Vector3& v) : _data(Array{v.x, v.y, v.z}) {}
  Value(const Vector4& v) : _data(Array{v.x, v.y, v.z, v.w}) {}

  Kind GetKind() const { return static_cast<Kind>(_data.index()); }
  bool IsNull() const { return GetKind() == Kind::Null; }
  bool IsBool() const { return GetKind() == Kind::Bool; }
  bool IsNumber() const { return GetKind() == Kind::Number; }
  bool IsString() const { return GetKind() == Kind::String; }
  bool IsArray() const { return GetKind() == Kind::Array; }
  bool IsObject() const { return GetKind() == Kind::Object; }

  bool AsBool() const { return IsBool() ? std::get<bool>(_data) : false; }
  double AsNumber() const { return IsNumber() ? std::get<double>(_data) : 0.0; }
  const std::string& AsString() const;
  const Array& AsArray() const;
  const Object& AsObject() const;
  Array& MutableArray();
  Object& MutableObject();

  // Object member lookup; nullptr when absent or not an object.
  const Value* Find(const std::string& key) const;
  Value& operator[](const std::string& key);

  // Vectors are arrays of 2, 3 or 4 numbers; false when the shape does not match.
  bool ToVector2(Vector2& out) const;
  bool ToVector3(Vector3& out) const;
  bool ToVector4(Vector4& out) const;

  // A short name of the kind for error messages ("number", "string", ...).
  static const char* KindName(Kind kind);

  friend bool operator==(const Value& a, const Value& b) { return a._data == b._data; }

 private:
  std::variant<std::monostate, bool, double, std::string, Array, Object> _data;
};

}  // namespace engine
