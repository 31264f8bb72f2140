#pragma once
// SceneManager: the scene list and scene changes. Add it to the engine once
// (engine.AddSystem(std::make_unique<SceneManager>(engine))); game code reaches it through
// SceneManager::Current().
//
// A scene change replaces the active scene at the end of a frame: the old scene's objects are
// destroyed (objects kept with DontDestroyOnLoad survive), the new scene's objects are built,
// their creation and enable hooks run, then SceneLoaded is raised; first-frame hooks follow in
// the next frame. A scene file with problems is not loaded: the problems are logged and the
// current scene keeps running. While a change is pending, another request is ignored.
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/action.h"
#include "engine/core/system.h"
#include "engine/platform/asset_paths.h"
#include "engine/scene/async_operation.h"
#include "engine/scene/scene_list.h"

namespace engine {

class Engine;
class Scene;
class SceneLoader;

class SceneManager : public System {
 public:
  // Reads the scene list from <assetsRoot>/scenes/build.json (its problems are logged).
  explicit SceneManager(Engine& engine, std::filesystem::path assetsRoot = AssetPaths::Root());
  ~SceneManager() override;

  // The scene manager of the current engine; nullptr when it has none.
  static SceneManager* Current();

  const SceneList& GetSceneList() const { return _list; }
  int SceneCountInBuildList() const { return _list.Count(); }
  // Name and build index of the running scene.
  Scene& GetActiveScene() const;

  // Replaces the active scene at the end of the current frame. By name (letter case and an
  // extension or folder ignored) or build index. false when the scene is not in the list or a
  // scene change is already pending (the request is then ignored).
  bool LoadScene(const std::string& nameOrPath);
  bool LoadScene(int buildIndex);

  // Loads over the next frames; see AsyncOperation. While an earlier asynchronous load is
  // unfinished, this one waits behind it. A name that is not in the list gives a failed
  // operation. A direct LoadScene that takes effect supersedes every unfinished one.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& nameOrPath);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);

  // Replaces the active scene now. Only between frames (start-up, tests, tools). false when the
  // scene is unknown or has problems (the current scene is then kept). As a direct load does,
  // a successful one supersedes every asynchronous load not yet activated.
  bool LoadSceneImmediately(const std::string& nameOrPath);

  // A scene change is pending or an asynchronous load is unfinished.
  bool IsLoading() const;
  // Progress of the asynchronous load in front (0 when there is none).
  float LoadingProgress() const;
  // Problems of the most recent load that failed.
  const std::vector<SceneProblem>& LastProblems() const { return _lastProblems; }

  // Raised after a new scene's creation and enable hooks, before its first-frame hooks.
  Action<Scene&> SceneLoaded;

  // System
  void OnFrameBegin() override;
  void OnBeforeRender(float unscaledDeltaTime) override;

 private:
  // Scene name and index for a request; logs and returns false when it is not in the list.
  bool Find(const std::string& nameOrPath, std::string& name, int& index) const;
  bool RequestDirect(const std::string& name, int index);
  std::shared_ptr<AsyncOperation> StartAsync(const std::string& name, int index);
  // checkFirst: build the scene once as never-live objects to learn its problems before the
  // current scene is replaced.
  bool Switch(const std::string& name, int index, SceneLoader& loader, bool checkFirst);
  void SupersedeAsyncLoads();
  void Fail(const std::string& name, std::vector<SceneProblem> problems);
  void AdvanceFrontLoad();
  void ActivateFrontLoad();

  Engine& _engine;
  std::filesystem::path _assetsRoot;
  SceneList _list;
  std::deque<std::shared_ptr<AsyncOperation>> _asyncLoads;  // the front one is loading
  std::vector<SceneProblem> _lastProblems;
  bool _directPending = false;
};

}  // namespace engine
