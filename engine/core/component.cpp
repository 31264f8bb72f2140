/*
 * Forwards name, tag and transform lookups to the owning scene object, so these need a component
 * already attached to one.
 */
#include "engine/core/component.h"

#include "engine/core/component_registry.h"
#include "engine/core/scene_object.h"

namespace engine {

Component::~Component() = default;

Transform& Component::GetTransform() const { return _object->GetTransform(); }
const std::string& Component::GetName() const { return _object->GetName(); }
bool Component::CompareTag(const std::string& tag) const { return _object->CompareTag(tag); }

const std::string& Component::GetTypeName() const {
  // The function returns a reference, so the empty fallback must outlive the call.
  static const std::string kUnregistered;
  return _typeInfo ? _typeInfo->name : kUnregistered;
}

}  // namespace engine
