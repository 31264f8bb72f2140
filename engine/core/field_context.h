#pragma once
// What a designer field needs while it is read from data: resolving object references (deferred
// until every object of the file exists), loading templates and assets, and reporting problems.
#include <functional>
#include <string>
#include <unordered_map>

namespace engine {

class SceneObject;
class Component;

class FieldContext {
 public:
  virtual ~FieldContext() = default;
  // Resolves a reference path later; `assign` returns an error message, or empty when it took the object.
  virtual void ResolveObject(const std::string& path, std::function<std::string(SceneObject*)> assign) = 0;
  // The master copy of a template file (path under assets/), or nullptr after reporting the problem.
  virtual SceneObject* LoadTemplate(const std::string& path) = 0;
  // Absolute path of an asset under assets/; reports and returns empty when the file is missing.
  virtual std::string ResolveAssetPath(const std::string& path) = 0;
  virtual void Error(const std::string& message) = 0;
};

// Original → copy, used when a template is copied so references inside it follow the copy.
struct RefRemap {
  std::unordered_map<const SceneObject*, SceneObject*> objects;
  std::unordered_map<const Component*, Component*> components;
};

}  // namespace engine
