#pragma once
// BuildSession: the state of building one file's objects — a scene, or a template's master copy.
// It is the FieldContext that designer fields are read through: references are queued and
// resolved once every object of the file exists, problems are collected with their location.
#include <deque>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/field_context.h"
#include "engine/scene/scene_problem.h"

namespace engine {
class Component;
class Scene;
class SceneLoader;
}  // namespace engine

namespace engine::internal {

// Where a problem is written: file, object id path, field.
struct ProblemSite {
  std::string File;
  std::string ObjectPath;
  std::string Field;
};

// The objects of one file by id path. A template placed in a scene gets its own scope, so its
// references resolve within the template file whatever the scene around it holds.
struct IdScope {
  std::string File;
  std::unordered_map<std::string, SceneObject*> Objects;
  std::unordered_map<std::string, std::string> Ids;  // id → path of its first use; ids are unique in a file
};

class BuildSession : public FieldContext {
 public:
  // prototype: build never-live master copies (templates, checks); otherwise objects of `scene`.
  BuildSession(SceneLoader& loader, Scene* scene, bool prototype);

  SceneLoader& Loader() { return _loader; }
  bool BuildsPrototypes() const { return _prototype; }

  // A new object under parent (a file root when null); roots are remembered in order.
  SceneObject* CreateObject(const std::string& name, SceneObject* parent);
  const std::vector<SceneObject*>& Roots() const { return _roots; }

  IdScope& NewScope(const std::string& file);

  // The field being read: problems go there, references resolve in `scope`, and `owner`/`field`
  // identify the queued references so that an override of the same field can drop them.
  void BeginField(ProblemSite site, IdScope* scope, const Component* owner, const std::string& field);
  void EndField();
  // Drops references queued by an earlier read of this field: the new value replaces them, and
  // the old ones may point into storage the new read has freed (a list that was resized).
  void CancelReferences(const Component* owner, const std::string& field);
  // Resolves every queued reference; unresolved paths and failed assignments become problems.
  void ResolveReferences();

  void AddProblem(const ProblemSite& site, const std::string& message);
  void AddProblems(const std::vector<SceneProblem>& problems);
  std::vector<SceneProblem>& Problems() { return _problems; }

  // The chain of templates being placed in place, to refuse a template that includes itself.
  std::vector<std::string>& TemplateChain() { return _templateChain; }

  // FieldContext
  void ResolveObject(const std::string& path, std::function<std::string(SceneObject*)> assign) override;
  SceneObject* LoadTemplate(const std::string& path) override;
  std::string ResolveAssetPath(const std::string& path) override;
  void Error(const std::string& message) override;

 private:
  struct DeferredReference {
    IdScope* Scope;
    std::string Path;
    std::function<std::string(SceneObject*)> Assign;
    ProblemSite Site;
    const Component* Owner;
    std::string Field;
    bool Cancelled = false;
  };
  struct FieldSite {
    ProblemSite Site;
    IdScope* Scope = nullptr;
    const Component* Owner = nullptr;
    std::string Field;
  };

  SceneLoader& _loader;
  Scene* _scene;
  bool _prototype;
  std::vector<SceneObject*> _roots;
  std::deque<IdScope> _scopes;  // deque: scopes are referred to by pointer while more are added
  std::vector<DeferredReference> _references;
  std::vector<SceneProblem> _problems;
  std::vector<std::string> _templateChain;
  FieldSite _field;
};

// Why a reference path cannot name an object, or empty when it is well formed.
std::string CheckReferencePath(const std::string& path);

}  // namespace engine::internal
