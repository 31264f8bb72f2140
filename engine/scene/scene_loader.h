#pragma once
// SceneLoader: builds the objects of scene and template files into an engine.
//
// A scene file is {"objects": [entry, ...]}; a template file is a single entry, its root. An entry:
//   {"id": "lamp", "name": "Lamp", "tag": "Untagged", "layer": "Default" or 0..31, "active": true,
//    "transform": {"position": [x, y, z], "rotation": [x, y, z] (Euler degrees), "scale": [x, y, z]},
//    "components": [{"type": "Light", "<field>": value, ..., "enabled": false}], "children": [entry, ...]}
// `id` is required and unique within the file; `name` defaults to the id. A reference is
// {"ref": "house/kitchen/lamp"} (the ids from the file's root, no "." or ".."), optionally with
// "component": "Light". A placed template:
//   {"template": "templates/door.json", "id": "door_kitchen", "name"?, "tag"?, "layer"?, "active"?,
//    "transform"?, "set": {"Door": {"isNeedkey": true}, "hinge/Light": {...}}, "children"?: [...]}
// is built in place from its file: its objects are addressed below the entry's id
// ("door_kitchen/hinge"), references inside it resolve within the template file, and `set`
// overrides fields of a component on the template's root (or on an object below it, by id path).
//
// All objects of a file are built first, then references are resolved; a file is kept only
// without problems. Otherwise what was built is destroyed and every problem is returned.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/asset_paths.h"
#include "engine/scene/scene_file.h"
#include "engine/scene/scene_problem.h"

namespace engine {

class Engine;
class Scene;
class SceneObject;

namespace internal {
class BuildSession;
}

struct SceneBuild {
  std::vector<SceneObject*> Roots;  // file order; empty when there were problems
  std::vector<SceneProblem> Problems;
  bool Ok() const { return Problems.empty(); }
};

class SceneLoader {
 public:
  SceneLoader(Engine& engine, std::filesystem::path assetsRoot = AssetPaths::Root());
  ~SceneLoader();
  SceneLoader(const SceneLoader&) = delete;
  SceneLoader& operator=(const SceneLoader&) = delete;

  // Builds a scene file's objects into `scene` with their references resolved; runs no hook.
  SceneBuild BuildScene(const std::string& assetPath, Scene& scene);
  // BuildScene into the engine's active scene, then creation and enable hooks (parents before
  // children, in file order). Call between frames or from a scene switch.
  SceneBuild LoadScene(const std::string& assetPath);

  // Builds a file as never-live objects, resolves it and destroys it again: its problems only.
  std::vector<SceneProblem> CheckScene(const std::string& assetPath);
  std::vector<SceneProblem> CheckTemplate(const std::string& assetPath);

  // The master copy of a template file, to be copied with Engine::Instantiate. Built once per
  // engine and file and kept for the process (never live); nullptr when the file has problems,
  // which are appended to `problems`. References inside it resolve within the template file.
  SceneObject* LoadTemplate(const std::string& assetPath, std::vector<SceneProblem>* problems = nullptr);
  // Forgets every master copy (they stay until their engine destroys them); the next
  // LoadTemplate reads the files again.
  static void ClearTemplateCache();

  // A file as read by this loader: each file is read once per loader, so every part of one load
  // sees the same text.
  const SceneFile& ReadFile(const std::string& assetPath);
  // Reads the scene or template file and, recursively, the template files it places.
  void ReadAhead(const std::string& assetPath);

  Engine& GetEngine() const { return _engine; }
  const std::filesystem::path& AssetsRoot() const { return _assetsRoot; }

 private:
  // Builds a scene file in a session; prototype sessions build never-live objects.
  void BuildSceneInto(internal::BuildSession& session, const std::string& assetPath);
  void BuildTemplateInto(internal::BuildSession& session, const std::string& assetPath);
  // Ends a session: resolves references, and destroys what was built when there were problems.
  SceneBuild Finish(internal::BuildSession& session);

  Engine& _engine;
  std::filesystem::path _assetsRoot;
  std::map<std::string, std::unique_ptr<SceneFile>> _files;
  // Master copies being built, so that a template that refers to its own file gets its root.
  std::map<std::string, internal::BuildSession*> _templatesInProgress;
};

}  // namespace engine
