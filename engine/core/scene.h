#pragma once
// Scene: the objects loaded from one scene file, addressed by name and build index.
#include <string>
#include <vector>

namespace engine {

class SceneObject;

class Scene {
 public:
  Scene(std::string name, int buildIndex) : _name(std::move(name)), _buildIndex(buildIndex) {}

  const std::string& GetName() const { return _name; }
  // Position in the scene list; -1 for a scene that is not in it.
  int GetBuildIndex() const { return _buildIndex; }
  bool IsLoaded() const { return _loaded; }
  void SetLoaded(bool loaded) { _loaded = loaded; }

  // Root objects in file order.
  const std::vector<SceneObject*>& Roots() const { return _roots; }
  // '/'-separated object names from the root ("house/kitchen/door"); nullptr when absent.
  SceneObject* FindByPath(const std::string& path) const;
  // First object with this name anywhere in the scene, depth first; nullptr when absent.
  SceneObject* FindByName(const std::string& name) const;

 private:
  friend class Engine;
  friend class SceneObject;
  std::string _name;
  int _buildIndex;
  bool _loaded = false;
  std::vector<SceneObject*> _roots;
};

}  // namespace engine
