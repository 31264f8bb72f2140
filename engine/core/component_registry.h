#pragma once
// The component registry: for every component type, its name in scene files, a factory, its
// designer fields (name, type, default from the constructor), readable state fields, and the
// methods that event lists and tools may call. Each type registers itself in a static
// Register(ComponentRegistry&) next to its class; every folder's register.cpp calls them.
//
//   void Door::Register(ComponentRegistry& r) {
//     r.Add<Door>("Door").Base<InteractiveObjects>()
//         .Field("isNeedkey", &Door::isNeedkey)
//         .State("_isOpen", &Door::_isOpen)
//         .Method("OpenClose", &Door::OpenClose);
//   }
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/field_codec.h"
#include "engine/core/value.h"

namespace engine {

struct FieldInfo {
  std::string name;
  std::string typeName;
  bool designer = true;  // false: run-time state, readable and writable by tools, not in scene files
  std::function<bool(Component&, const Value&, FieldContext&)> read;
  std::function<Value(const Component&)> write;
  std::function<void(const Component&, Component&, const RefRemap&)> copy;
};

enum class MethodArg { None, Bool, Int, Float, String };

struct MethodInfo {
  std::string name;
  MethodArg arg = MethodArg::None;
  bool web = false;  // reachable through the web page's message interface
  std::function<void(Component&, const Value&)> invoke;
};

struct ComponentTypeInfo {
  std::string name;
  std::type_index type = std::type_index(typeid(void));
  std::function<std::unique_ptr<Component>()> create;
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;
  std::vector<std::string> baseNames;  // registered base types, nearest first

  const FieldInfo* FindField(const std::string& fieldName) const;
  const MethodInfo* FindMethod(const std::string& methodName) const;
  // This type's name or one of its registered bases'.
  bool IsA(const std::string& typeName) const;
};

template <class T>
class ComponentTypeBuilder;

class ComponentRegistry {
 public:
  static ComponentRegistry& Instance();

  template <class T>
  ComponentTypeBuilder<T> Add(const std::string& name);

  const ComponentTypeInfo* Find(const std::string& name) const;
  const ComponentTypeInfo* Find(std::type_index type) const;
  std::vector<const ComponentTypeInfo*> All() const;

  // A new component of the named type with its constructor defaults; nullptr when unknown.
  std::unique_ptr<Component> Create(const std::string& name) const;

  ComponentTypeInfo& Insert(std::unique_ptr<ComponentTypeInfo> info);

 private:
  std::vector<std::unique_ptr<ComponentTypeInfo>> _types;
  std::unordered_map<std::string, ComponentTypeInfo*> _byName;
  std::unordered_map<std::type_index, ComponentTypeInfo*> _byType;
};

namespace detail {
template <class A>
MethodArg MethodArgOf() {
  using D = std::decay_t<A>;
  if constexpr (std::is_same_v<D, bool>) return MethodArg::Bool;
  else if constexpr (std::is_integral_v<D> || std::is_enum_v<D>) return MethodArg::Int;
  else if constexpr (std::is_floating_point_v<D>) return MethodArg::Float;
  else return MethodArg::String;
}
template <class A>
std::decay_t<A> ArgFromValue(const Value& v) {
  using D = std::decay_t<A>;
  if constexpr (std::is_same_v<D, bool>) return v.IsBool() ? v.AsBool() : v.AsNumber() != 0.0;
  else if constexpr (std::is_enum_v<D>) return static_cast<D>(static_cast<int>(v.AsNumber()));
  else if constexpr (std::is_arithmetic_v<D>) return static_cast<D>(v.AsNumber());
  else return v.AsString();
}
}  // namespace detail

template <class T>
class ComponentTypeBuilder {
 public:
  explicit ComponentTypeBuilder(ComponentTypeInfo& info) : _info(info) {}

  // A designer field backed by a member; read from scene files, copied with templates.
  // The member may belong to a base class of T.
  template <class M, class C>
  ComponentTypeBuilder& Field(const std::string& name, M C::*member) {
    _info.fields.push_back(MakeField(name, member, true));
    return *this;
  }
  // A run-time state field: visible to tools (get/set), not read from scene files or copied.
  template <class M, class C>
  ComponentTypeBuilder& State(const std::string& name, M C::*member) {
    _info.fields.push_back(MakeField(name, member, false));
    return *this;
  }
  // A computed state value, read-only for tools.
  ComponentTypeBuilder& Getter(const std::string& name, std::function<Value(const T&)> getter) {
    FieldInfo f;
    f.name = name;
    f.typeName = "value";
    f.designer = false;
    f.write = [getter](const Component& c) { return getter(static_cast<const T&>(c)); };
    _info.fields.push_back(std::move(f));
    return *this;
  }
  template <class R, class C>
  ComponentTypeBuilder& Method(const std::string& name, R (C::*method)(), bool web = false) {
    MethodInfo m;
    m.name = name;
    m.web = web;
    m.invoke = [method](Component& c, const Value&) { (static_cast<T&>(c).*method)(); };
    _info.methods.push_back(std::move(m));
    return *this;
  }
  template <class R, class C, class A>
  ComponentTypeBuilder& Method(const std::string& name, R (C::*method)(A), bool web = false) {
    MethodInfo m;
    m.name = name;
    m.web = web;
    m.arg = detail::MethodArgOf<A>();
    m.invoke = [method](Component& c, const Value& v) { (static_cast<T&>(c).*method)(detail::ArgFromValue<A>(v)); };
    _info.methods.push_back(std::move(m));
    return *this;
  }
  // Inherits the fields and methods of a registered base (which must be registered first).
  template <class B>
  ComponentTypeBuilder& Base() {
    static_assert(std::is_base_of_v<B, T>);
    const ComponentTypeInfo* base = ComponentRegistry::Instance().Find(std::type_index(typeid(B)));
    if (!base) return *this;
    _info.baseNames.push_back(base->name);
    for (const auto& n : base->baseNames) _info.baseNames.push_back(n);
    for (const FieldInfo& f : base->fields) _info.fields.push_back(f);
    for (const MethodInfo& m : base->methods) _info.methods.push_back(m);
    return *this;
  }

 private:
  template <class M, class C>
  static FieldInfo MakeField(const std::string& name, M C::*member, bool designer) {
    static_assert(std::is_base_of_v<C, T>, "the field belongs to the registered type or a base of it");
    FieldInfo f;
    f.name = name;
    f.typeName = FieldCodec<M>::TypeName();
    f.designer = designer;
    f.read = [member](Component& c, const Value& v, FieldContext& ctx) {
      return FieldCodec<M>::Read(static_cast<T&>(c).*member, v, ctx);
    };
    f.write = [member](const Component& c) { return FieldCodec<M>::Write(static_cast<const T&>(c).*member); };
    f.copy = [member](const Component& src, Component& dst, const RefRemap& remap) {
      M& target = static_cast<T&>(dst).*member;
      target = static_cast<const T&>(src).*member;
      FieldCodec<M>::Remap(target, remap);
    };
    return f;
  }

  ComponentTypeInfo& _info;
};

template <class T>
ComponentTypeBuilder<T> ComponentRegistry::Add(const std::string& name) {
  static_assert(std::is_base_of_v<Component, T>);
  auto info = std::make_unique<ComponentTypeInfo>();
  info->name = name;
  info->type = std::type_index(typeid(T));
  if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
    info->create = [] { return std::make_unique<T>(); };
  }
  return ComponentTypeBuilder<T>(Insert(std::move(info)));
}

namespace detail {
template <class T>
T* FindReferencedComponent(SceneObject& object, const std::string& typeName) {
  for (const auto& c : object.Components()) {
    T* t = dynamic_cast<T*>(c.get());
    if (!t) continue;
    if (typeName.empty() || (c->GetTypeInfo() && c->GetTypeInfo()->IsA(typeName))) return t;
  }
  return nullptr;
}
}  // namespace detail

}  // namespace engine
