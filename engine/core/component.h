#pragma once
// Component: any part of a scene object. Behaviour (behaviour.h) adds the enabled flag and the
// per-frame hooks; most engine and game components are behaviours.
#include <string>

#include "engine/core/engine_object.h"

namespace engine {

class SceneObject;
class Transform;
struct ComponentTypeInfo;

class Component : public EngineObject {
 public:
  ~Component() override;

  SceneObject& GetSceneObject() const { return *_object; }
  Transform& GetTransform() const;
  const std::string& GetName() const;
  // The registered type name ("Door"), empty for a type that is not registered.
  const std::string& GetTypeName() const;
  const ComponentTypeInfo* GetTypeInfo() const { return _typeInfo; }

  // Shortcuts to the owning object's lookups.
  template <class T> T* GetComponent() const;
  template <class T> T* GetComponentInParent(bool includeInactive = false) const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;

  bool CompareTag(const std::string& tag) const;

  // Creation hook: once in a lifetime, when the object first becomes active in the hierarchy.
  virtual void OnCreate() {}
  // Destroy hook: delivered only if the creation hook ran.
  virtual void OnDestroy() {}

  bool IsCreated() const { return _created; }
  bool IsPendingDestroy() const { return _pendingDestroy; }

 private:
  friend class SceneObject;
  friend class Engine;
  SceneObject* _object = nullptr;
  const ComponentTypeInfo* _typeInfo = nullptr;
  bool _created = false;
  bool _pendingDestroy = false;
};

}  // namespace engine
