/*
 * Chooses at compile time how a field's type is converted, through template specialisation. Read
 * returns false when the value has the wrong shape and leaves the report to the caller; a problem
 * inside a well-shaped value goes to the context, and Read still returns true. Lists pass each
 * element to the codec of the element type, and references finish later through a queued callback.
 * Remap has an empty body for plain values and does its work for references and the lists that may
 * hold them.
 */
#pragma once
// FieldCodec<T>: how a designer field of type T is read from scene data, written back (the
// automation protocol's `get`), and remapped when a template is copied. Modules add
// specialisations for their asset types (clips, materials, animator controllers).
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/field_context.h"
#include "engine/core/layers.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/value.h"
#include "engine/math/math.h"

namespace engine {

// Declared without a body, so a field type that has no specialisation fails to compile. `Enable`
// is the slot where the arithmetic and enum versions put their condition.
template <class T, class Enable = void>
struct FieldCodec;

template <>
struct FieldCodec<bool> {
  static const char* TypeName() { return "bool"; }
  static bool Read(bool& out, const Value& v, FieldContext&) {
    if (!v.IsBool()) return false;
    out = v.AsBool();
    return true;
  }
  static Value Write(const bool& v) { return Value(v); }
  static void Remap(bool&, const RefRemap&) {}
};

// bool counts as arithmetic in C++, so it is excluded by name and keeps its own codec, which
// refuses numbers.
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
  static const char* TypeName() { return std::is_integral_v<T> ? "int" : "float"; }
  static bool Read(T& out, const Value& v, FieldContext&) {
    if (!v.IsNumber()) return false;
    double d = v.AsNumber();
    if constexpr (std::is_integral_v<T>) {
      // The trip through long long cuts off the fraction: 2.5 comes back as 2 and is refused,
      // while 3.0 passes.
      if (d != static_cast<double>(static_cast<long long>(d))) return false;
    }
    out = static_cast<T>(d);
    return true;
  }
  static Value Write(const T& v) { return Value(static_cast<double>(v)); }
  static void Remap(T&, const RefRemap&) {}
};

// Enumerations are stored as their numbers.
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
  static const char* TypeName() { return "int"; }
  static bool Read(T& out, const Value& v, FieldContext&) {
    if (!v.IsNumber()) return false;
    out = static_cast<T>(static_cast<int>(v.AsNumber()));
    return true;
  }
  static Value Write(const T& v) { return Value(static_cast<int>(v)); }
  static void Remap(T&, const RefRemap&) {}
};

template <>
struct FieldCodec<std::string> {
  static const char* TypeName() { return "string"; }
  static bool Read(std::string& out, const Value& v, FieldContext&) {
    if (!v.IsString()) return false;
    out = v.AsString();
    return true;
  }
  static Value Write(const std::string& v) { return Value(v); }
  static void Remap(std::string&, const RefRemap&) {}
};

template <>
struct FieldCodec<Vector2> {
  static const char* TypeName() { return "vector2"; }
  static bool Read(Vector2& out, const Value& v, FieldContext&) { return v.ToVector2(out); }
  static Value Write(const Vector2& v) { return Value(v); }
  static void Remap(Vector2&, const RefRemap&) {}
};

template <>
struct FieldCodec<Vector3> {
  static const char* TypeName() { return "vector3"; }
  static bool Read(Vector3& out, const Value& v, FieldContext&) { return v.ToVector3(out); }
  static Value Write(const Vector3& v) { return Value(v); }
  static void Remap(Vector3&, const RefRemap&) {}
};

// Colours are [r, g, b, a] (or [r, g, b] with alpha 1) in 0..1.
template <>
struct FieldCodec<Vector4> {
  static const char* TypeName() { return "color"; }
  static bool Read(Vector4& out, const Value& v, FieldContext&) {
    Vector3 rgb;
    // The three-component form is tried first, so [1, 0.5, 0] becomes (1, 0.5, 0, 1); alpha is
    // read from the data only when that fails.
    if (v.ToVector3(rgb)) {
      out = Vector4(rgb, 1.0f);
      return true;
    }
    return v.ToVector4(out);
  }
  static Value Write(const Vector4& v) { return Value(v); }
  static void Remap(Vector4&, const RefRemap&) {}
};

// Rotations are written as Euler degrees [x, y, z].
template <>
struct FieldCodec<Quaternion> {
  static const char* TypeName() { return "rotation"; }
  static bool Read(Quaternion& out, const Value& v, FieldContext&) {
    Vector3 e;
    if (!v.ToVector3(e)) return false;
    out = math::Euler(e);
    return true;
  }
  // Several Euler triples can describe one rotation, so the angles written may differ from those
  // read although the rotation is the same.
  static Value Write(const Quaternion& q) { return Value(math::EulerAngles(q)); }
  static void Remap(Quaternion&, const RefRemap&) {}
};

// A layer mask is a number (bits) or a list of layer names.
template <>
struct FieldCodec<LayerMask> {
  static const char* TypeName() { return "layermask"; }
  static bool Read(LayerMask& out, const Value& v, FieldContext& ctx) {
    if (v.IsNumber()) {
      // Going through long long lets a mask with the top bit set, such as 4294967295, end up as -1
      // with all 32 bits set; a direct conversion from double to int would be out of range.
      out.value = static_cast<int>(static_cast<long long>(v.AsNumber()));
      return true;
    }
    if (!v.IsArray()) return false;
    int mask = 0;
    for (const Value& item : v.AsArray()) {
      // An item that is not a string takes the same path as an unknown name.
      int layer = item.IsString() ? Layers::NameToLayer(item.AsString()) : -1;
      if (layer < 0) {
        ctx.Error("unknown layer name in mask: '" + item.AsString() + "'");
        // Returns true because the problem is already reported. `out` keeps its previous mask, as
        // the partly built one is dropped.
        return true;
      }
      // With the built-in names, "Default" (0) and "HeldItem" (3) give 1 | 8 = 9.
      mask |= 1 << layer;
    }
    out.value = mask;
    return true;
  }
  static Value Write(const LayerMask& v) { return Value(v.value); }
  static void Remap(LayerMask&, const RefRemap&) {}
};

namespace detail {
// Finds the referenced component on an object: by class, and by registered type name when given.
template <class T>
T* FindReferencedComponent(SceneObject& object, const std::string& typeName);
std::string ComponentTypeNameOf(const Component& component);
}  // namespace detail

// Object and component references: {"ref": "path"} or {"ref": "path", "component": "Door"}; a
// template asset path string for Ref<SceneObject> names the template's master copy; null is empty.
template <class T>
struct FieldCodec<Ref<T>> {
  static const char* TypeName() { return std::is_same_v<T, SceneObject> ? "object" : "component"; }
  static bool Read(Ref<T>& out, const Value& v, FieldContext& ctx) {
    if (v.IsNull()) {
      out = nullptr;
      return true;
    }
    if constexpr (std::is_same_v<T, SceneObject>) {
      if (v.IsString()) {
        // A failed load has already been reported and yields nullptr, so the handle becomes empty
        // and Read still counts as handled.
        out = ctx.LoadTemplate(v.AsString());
        return true;
      }
    }
    const Value* ref = v.Find("ref");
    if (!ref || !ref->IsString()) return false;
    std::string typeName;
    if (const Value* component = v.Find("component")) typeName = component->AsString();
    // The callback may run after this function has returned, so it captures the field's address
    // and its own copy of the type name. The field must not move or be destroyed before then.
    Ref<T>* target = &out;
    ctx.ResolveObject(ref->AsString(), [target, typeName](SceneObject* object) -> std::string {
      if constexpr (std::is_same_v<T, SceneObject>) {
        *target = object;
        return {};
      } else {
        T* found = detail::FindReferencedComponent<T>(*object, typeName);
        if (!found) return "object '" + object->GetPath() + "' has no component" + (typeName.empty() ? std::string(" of the referenced type") : " " + typeName);
        *target = found;
        return {};
      }
    });
    return true;
  }
  static Value Write(const Ref<T>& v) {
    // A handle whose target was freed also tests false, so it is written as null just like an
    // empty one.
    if (!v) return Value();
    if constexpr (std::is_same_v<T, SceneObject>) {
      return Value(v->GetPath());
    } else {
      // T may be an interface unrelated to Component by inheritance, so only a dynamic cast can
      // get from it to the component that implements it.
      const Component* c = dynamic_cast<const Component*>(v.Get());
      return c ? Value(c->GetSceneObject().GetPath()) : Value();
    }
  }
  static void Remap(Ref<T>& v, const RefRemap& remap) {
    if (!v) return;
    if constexpr (std::is_same_v<T, SceneObject>) {
      auto it = remap.objects.find(v.Get());
      // A target outside the copied tree has no entry, and the copy then shares that reference
      // with the original.
      if (it != remap.objects.end()) v = it->second;
    } else {
      const Component* c = dynamic_cast<const Component*>(v.Get());
      auto it = remap.components.find(c);
      // Casts back from the component to T, the reverse of the cast above. The copy is made from
      // the same registered type, so it offers the same interface.
      if (it != remap.components.end()) v = dynamic_cast<T*>(it->second);
    }
  }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static const char* TypeName() { return "list"; }
  static bool Read(std::vector<T>& out, const Value& v, FieldContext& ctx) {
    if (!v.IsArray()) return false;
    // Elements must not move after a deferred reference was queued: size first, then fill.
    out.clear();
    out.resize(v.AsArray().size());
    for (size_t i = 0; i < out.size(); ++i) {
      // A bad element is reported but keeps its place with a default value, so the list stays as
      // long as the data and later elements keep their index.
      if (!FieldCodec<T>::Read(out[i], v.AsArray()[i], ctx)) {
        ctx.Error("list element " + std::to_string(i) + " is not a " + FieldCodec<T>::TypeName());
      }
    }
    return true;
  }
  static Value Write(const std::vector<T>& v) {
    Value::Array a;
    for (const T& e : v) a.push_back(FieldCodec<T>::Write(e));
    return Value(std::move(a));
  }
  static void Remap(std::vector<T>& v, const RefRemap& remap) {
    for (T& e : v) FieldCodec<T>::Remap(e, remap);
  }
};

}  // namespace engine
