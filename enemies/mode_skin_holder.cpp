#include "enemies/mode_skin_holder.h"

#include <string>

#include "engine/core/component_registry.h"

namespace mode_skin {

engine::Component* FindHolder(const engine::SceneObject& object, std::string_view typeName) {
  const std::string name(typeName);
  for (const auto& component : object.Components()) {
    if (component->IsPendingDestroy()) continue;
    const engine::ComponentTypeInfo* info = component->GetTypeInfo();
    if (info && info->IsA(name)) return component.get();
  }
  return nullptr;
}

engine::MaterialRef SkinTriangleOf(const engine::Component& holder) {
  const engine::ComponentTypeInfo* info = holder.GetTypeInfo();
  const engine::FieldInfo* field = info ? info->FindField(SKIN_FIELD) : nullptr;
  if (!field || !field->write) return nullptr;
  // A material field reads back as the file the material was loaded from; loading that path again
  // hands out the very material the holder keeps, from the material cache.
  const engine::Value path = field->write(holder);
  if (!path.IsString() || path.AsString().empty()) return nullptr;
  std::string error;
  return engine::Material::Load(path.AsString(), error);
}

}  // namespace mode_skin
