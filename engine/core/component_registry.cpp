#include "engine/core/component_registry.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

const FieldInfo* ComponentTypeInfo::FindField(const std::string& fieldName) const {
  // Later entries (the subclass's own) shadow inherited ones of the same name.
  for (auto it = fields.rbegin(); it != fields.rend(); ++it) {
    if (it->name == fieldName) return &*it;
  }
  return nullptr;
}

const MethodInfo* ComponentTypeInfo::FindMethod(const std::string& methodName) const {
  // A subclass registers its own methods after Base(), so search from the back: overrides win.
  for (auto it = methods.rbegin(); it != methods.rend(); ++it) {
    if (it->name == methodName) return &*it;
  }
  return nullptr;
}

bool ComponentTypeInfo::IsA(const std::string& typeName) const {
  return name == typeName || std::find(baseNames.begin(), baseNames.end(), typeName) != baseNames.end();
}

ComponentRegistry& ComponentRegistry::Instance() {
  static ComponentRegistry registry;
  return registry;
}

ComponentTypeInfo& ComponentRegistry::Insert(std::unique_ptr<ComponentTypeInfo> info) {
  // Registering a type twice (a register function called again) replaces the entry in place.
  auto existing = _byName.find(info->name);
  if (existing != _byName.end()) {
    *existing->second = std::move(*info);
    _byType[existing->second->type] = existing->second;
    return *existing->second;
  }
  ComponentTypeInfo* raw = info.get();
  _types.push_back(std::move(info));
  _byName[raw->name] = raw;
  _byType[raw->type] = raw;
  return *raw;
}

const ComponentTypeInfo* ComponentRegistry::Find(const std::string& name) const {
  auto it = _byName.find(name);
  return it == _byName.end() ? nullptr : it->second;
}

const ComponentTypeInfo* ComponentRegistry::Find(std::type_index type) const {
  auto it = _byType.find(type);
  return it == _byType.end() ? nullptr : it->second;
}

std::vector<const ComponentTypeInfo*> ComponentRegistry::All() const {
  std::vector<const ComponentTypeInfo*> out;
  for (const auto& t : _types) out.push_back(t.get());
  return out;
}

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& name) const {
  const ComponentTypeInfo* info = Find(name);
  if (!info || !info->create) return nullptr;
  return info->create();
}

namespace detail {
std::string ComponentTypeNameOf(const Component& component) { return component.GetTypeName(); }
}  // namespace detail

}  // namespace engine
