/*
 * Implements the parts of a scene node that involve its ancestors or the engine. Changes to the
 * active flag, the components or the parent are stored first and then reported to the engine, so
 * its handlers see the new state.
 */
#include "engine/core/scene_object.h"

#include <algorithm>
#include <cassert>

#include "engine/core/component_registry.h"
#include "engine/core/engine.h"

namespace engine {

SceneObject::SceneObject(Engine& engine, std::string name)
    : _engine(engine), _name(std::move(name)), _transform(*this) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetLayer(int layer) {
  assert(layer >= 0 && layer < 32 && "a layer is a number from 0 to 31");
  // With asserts compiled out, 40 becomes 31 and -1 becomes 0, which keeps 1 << layer within 32
  // bits.
  _layer = std::clamp(layer, 0, 31);
}

bool SceneObject::ActiveInHierarchy() const {
  for (const Transform* t = &_transform; t; t = t->Parent()) {
    const SceneObject& o = t->GetSceneObject();
    // One inactive or prototype ancestor is enough to make the whole subtree below it inactive.
    if (!o._activeSelf || o._prototype) return false;
  }
  return true;
}

void SceneObject::SetActive(bool active) {
  if (_activeSelf == active) return;
  _activeSelf = active;
  _engine.OnActiveChanged(*this);
}

Component* SceneObject::AttachComponent(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->_object = this;
  // typeid on the dereferenced pointer gives the most derived class, so the lookup works through a
  // Component pointer. A type info set beforehand is kept.
  if (!raw->_typeInfo) raw->_typeInfo = ComponentRegistry::Instance().Find(std::type_index(typeid(*raw)));
  _components.push_back(std::move(component));
  // Comes last because hooks may run in this call and need the owner and type info in place.
  _engine.OnComponentAttached(*raw);
  return raw;
}

std::string SceneObject::GetPath() const {
  std::string path = _name;
  for (const Transform* t = _transform.Parent(); t; t = t->Parent()) {
    path = t->GetSceneObject().GetName() + "/" + path;
  }
  return path;
}

void SceneObject::OnParentChanged() {
  if (_transform.Parent()) {
    _engine.RemoveRoot(*this);
    _scene = _transform.Parent()->GetSceneObject()._scene;
  } else {
    _engine.AddRoot(*this);
  }
  _engine.OnActiveChanged(*this);
}

}  // namespace engine
