/*
 * Finds objects of a scene by path or by name, walking from the root list down through the
 * transforms.
 */
#include "engine/core/scene.h"

#include "engine/core/scene_object.h"

namespace engine {

SceneObject* Scene::FindByPath(const std::string& path) const {
  size_t slash = path.find('/');
  // For "house/kitchen/door" this is "house", and the rest goes to Transform::Find. Without a
  // slash, substr up to npos takes the whole path.
  std::string rootName = path.substr(0, slash);
  for (SceneObject* root : _roots) {
    if (root->GetName() != rootName || root->IsPendingDestroy()) continue;
    if (slash == std::string::npos) return root;
    // When the rest is not found, the loop goes on, since another root may have the same name.
    if (Transform* t = root->GetTransform().Find(path.substr(slash + 1))) return &t->GetSceneObject();
  }
  return nullptr;
}

namespace {
SceneObject* FindInTree(SceneObject& object, const std::string& name) {
  if (object.GetName() == name && !object.IsPendingDestroy()) return &object;
  for (Transform* child : object.GetTransform().Children()) {
    if (SceneObject* found = FindInTree(child->GetSceneObject(), name)) return found;
  }
  return nullptr;
}
}  // namespace

SceneObject* Scene::FindByName(const std::string& name) const {
  for (SceneObject* root : _roots) {
    if (SceneObject* found = FindInTree(*root, name)) return found;
  }
  return nullptr;
}

}  // namespace engine
