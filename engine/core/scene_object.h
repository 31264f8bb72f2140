#pragma once
// SceneObject: a named node of a scene with a transform, a tag, a layer, an own active flag and
// its components. Objects are owned by the engine; code keeps Ref<SceneObject> handles to them.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/engine_object.h"
#include "engine/core/transform.h"

namespace engine {

class Scene;
class Engine;

class SceneObject : public EngineObject {
 public:
  SceneObject(Engine& engine, std::string name);
  ~SceneObject() override;

  const std::string& GetName() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  const std::string& GetTag() const { return _tag; }
  void SetTag(std::string tag) { _tag = std::move(tag); }
  bool CompareTag(const std::string& tag) const { return _tag == tag; }
  // 0..31; layer bit = 1 << layer.
  int GetLayer() const { return _layer; }
  void SetLayer(int layer);

  Transform& GetTransform() { return _transform; }
  const Transform& GetTransform() const { return _transform; }
  Engine& GetEngine() const { return _engine; }
  Scene* GetScene() const { return _scene; }

  // Own flag only; active in hierarchy also needs every parent active.
  bool ActiveSelf() const { return _activeSelf; }
  bool ActiveInHierarchy() const;
  // Runs creation / enable or disable hooks of the affected subtree synchronously.
  void SetActive(bool active);

  bool IsPendingDestroy() const { return _pendingDestroy; }
  // A template prototype: never live, only copied.
  bool IsPrototype() const { return _prototype; }

  // Adds a component; its hooks run at once if the object is live.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    AttachComponent(std::move(component));
    return raw;
  }
  // Attaches a component built elsewhere (scene loader, cloning).
  Component* AttachComponent(std::unique_ptr<Component> component);

  const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

  // Lookups by class or by an interface the component implements.
  template <class T>
  T* GetComponent() const {
    for (const auto& c : _components) {
      if (c->IsPendingDestroy()) continue;
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : _components) {
      if (c->IsPendingDestroy()) continue;
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
  }
  // Nearest first, this object included; inactive objects are skipped unless asked.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const {
    for (const Transform* t = &_transform; t; t = t->Parent()) {
      const SceneObject& o = t->GetSceneObject();
      if (!includeInactive && !o.ActiveInHierarchy()) continue;
      if (T* found = o.GetComponent<T>()) return found;
    }
    return nullptr;
  }
  // Depth first, this object first; inactive objects are skipped unless asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (T* found = GetComponent<T>()) return found;
    for (const Transform* child : _transform.Children()) {
      if (T* found = child->GetSceneObject().GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }

  // The '/'-separated names from the scene root to this object.
  std::string GetPath() const;

 private:
  friend class Engine;
  friend class Transform;
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (const Transform* child : _transform.Children()) {
      child->GetSceneObject().CollectInChildren<T>(out, includeInactive);
    }
  }
  void OnParentChanged();

  Engine& _engine;
  std::string _name;
  std::string _tag = "Untagged";
  int _layer = 0;
  bool _activeSelf = true;
  bool _pendingDestroy = false;
  bool _prototype = false;
  bool _wasLive = false;  // active in hierarchy as last seen by the lifecycle
  bool _freeing = false;
  Scene* _scene = nullptr;
  Transform _transform;
  std::vector<std::unique_ptr<Component>> _components;
};

// Component shortcuts defined once SceneObject is complete.
template <class T> T* Component::GetComponent() const { return _object->GetComponent<T>(); }
template <class T> T* Component::GetComponentInParent(bool includeInactive) const {
  return _object->GetComponentInParent<T>(includeInactive);
}
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
  return _object->GetComponentInChildren<T>(includeInactive);
}

}  // namespace engine
