/*
 * Carries out scene changes along two paths that meet in Switch. A direct request is handed to the
 * engine as a callback for the end of the frame. An asynchronous one joins a queue whose front
 * entry advances one stage per frame in OnFrameBegin and, once ready and allowed, asks for the
 * same kind of callback from OnBeforeRender. Switch replaces the active scene, builds the new one
 * and announces it. Problems found during a load go through Fail, and a direct or immediate change
 * that succeeds empties the queue.
 */
#include "engine/scene/scene_manager.h"

#include <iterator>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/scene/scene_loader.h"

namespace engine {
namespace {

// Progress reported after each loading stage: the scene file read, the templates it places
// read, the whole scene built and checked.
constexpr float STAGE_PROGRESS[] = {0.3f, 0.6f, 0.9f};
// Held while a finished load waits for activation; it equals the last stage's value, so progress
// does not jump at that point.
constexpr float READY_PROGRESS = 0.9f;

}  // namespace

// The list is loaded from the member, not from the moved-from parameter, so _assetsRoot must stay
// declared before _list.
SceneManager::SceneManager(Engine& engine, std::filesystem::path assetsRoot)
    : _engine(engine), _assetsRoot(std::move(assetsRoot)), _list(SceneList::Load(_assetsRoot)) {
  for (const SceneProblem& problem : _list.Problems()) LogError(problem.ToString());
}

SceneManager::~SceneManager() = default;

SceneManager* SceneManager::Current() {
  Engine* engine = Engine::Current();
  return engine ? engine->FindSystem<SceneManager>() : nullptr;
}

Scene& SceneManager::GetActiveScene() const { return _engine.ActiveScene(); }

bool SceneManager::Find(const std::string& nameOrPath, std::string& name, int& index) const {
  index = _list.IndexOf(nameOrPath);
  if (index < 0) {
    LogError("scene '" + nameOrPath + "' is not in the scene list (" + SceneList::FILE + "); listed: " +
             [this] {
               std::string names;
               for (const auto& n : _list.Names()) names += (names.empty() ? "" : ", ") + n;
               return names.empty() ? std::string("none") : names;
             }());
    return false;
  }
  // Hands back the list's own spelling, so later steps do not depend on how the caller wrote the
  // name.
  name = _list.NameAt(index);
  return true;
}

bool SceneManager::LoadScene(const std::string& nameOrPath) {
  std::string name;
  int index = -1;
  return Find(nameOrPath, name, index) && RequestDirect(name, index);
}

bool SceneManager::LoadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= _list.Count()) {
    LogError("scene build index " + std::to_string(buildIndex) + " is outside the scene list (0.." +
             std::to_string(_list.Count() - 1) + ")");
    return false;
  }
  return RequestDirect(_list.NameAt(buildIndex), buildIndex);
}

bool SceneManager::RequestDirect(const std::string& name, int index) {
  // Name and index are captured by value because the callback outlives this call.
  bool accepted = _engine.RequestSceneSwitch([this, name, index] {
    // Cleared before the switch, so listeners run by it no longer see this request as pending in
    // IsLoading.
    _directPending = false;
    SceneLoader loader(_engine, _assetsRoot);
    // A failed switch leaves the asynchronous queue as it was.
    if (Switch(name, index, loader, true)) SupersedeAsyncLoads();
  });
  if (!accepted) {
    LogWarning("scene change to '" + name + "' ignored: another scene change is already pending this frame");
    return false;
  }
  _directPending = true;
  return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& nameOrPath) {
  std::string name;
  int index = -1;
  if (!Find(nameOrPath, name, index)) {
    // The caller gets an operation that has already finished as failed. It never enters the queue,
    // so it cannot hold up other loads.
    auto failed = std::make_shared<AsyncOperation>(nameOrPath, -1);
    failed->_problems.push_back({SceneList::FILE, "", "", "scene '" + nameOrPath + "' is not in the scene list"});
    failed->Finish(AsyncOperation::Status::Failed);
    return failed;
  }
  return StartAsync(name, index);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= _list.Count()) {
    LogError("scene build index " + std::to_string(buildIndex) + " is outside the scene list");
    auto failed = std::make_shared<AsyncOperation>(std::string(), buildIndex);
    failed->_problems.push_back({SceneList::FILE, "", "", "build index " + std::to_string(buildIndex) + " is not in the scene list"});
    failed->Finish(AsyncOperation::Status::Failed);
    return failed;
  }
  return StartAsync(_list.NameAt(buildIndex), buildIndex);
}

std::shared_ptr<AsyncOperation> SceneManager::StartAsync(const std::string& name, int index) {
  auto operation = std::make_shared<AsyncOperation>(name, index);
  // Each operation owns one loader, which serves all its stages and then the final build in
  // ActivateFrontLoad.
  operation->_loader = std::make_unique<SceneLoader>(_engine, _assetsRoot);
  _asyncLoads.push_back(operation);
  return operation;
}

bool SceneManager::LoadSceneImmediately(const std::string& nameOrPath) {
  std::string name;
  int index = -1;
  if (!Find(nameOrPath, name, index)) return false;
  SceneLoader loader(_engine, _assetsRoot);
  if (!Switch(name, index, loader, true)) return false;
  SupersedeAsyncLoads();
  return true;
}

void SceneManager::SupersedeAsyncLoads() {
  // A load queued before a direct change would otherwise replace the new scene when activated,
  // or, never activated, hold up every load queued after it.
  auto superseded = std::move(_asyncLoads);
  // A moved-from deque has no guaranteed content, so it is cleared explicitly. The queue is empty
  // before the first Finish, so a load queued while finishing the old ones would be kept.
  _asyncLoads.clear();
  for (auto& operation : superseded) operation->Finish(AsyncOperation::Status::Superseded);
}

// A load that is ready but not yet activated still counts, because it stays in the queue until
// ActivateFrontLoad takes it out.
bool SceneManager::IsLoading() const { return _directPending || !_asyncLoads.empty(); }

float SceneManager::LoadingProgress() const { return _asyncLoads.empty() ? 0.0f : _asyncLoads.front()->Progress(); }

bool SceneManager::Switch(const std::string& name, int index, SceneLoader& loader, bool checkFirst) {
  const std::string file = SceneList::FileOf(name);
  // The check runs while the old scene is still in place, so a bad file costs nothing.
  // Asynchronous loads pass false because their last stage has already made this check.
  if (checkFirst) {
    loader.ReadAhead(file);
    std::vector<SceneProblem> problems = loader.CheckScene(file);
    if (!problems.empty()) {
      Fail(name, std::move(problems));
      return false;
    }
  }
  // There is no way back from here: the old scene is replaced before the new objects are built
  // into the returned one.
  Scene& scene = _engine.ReplaceActiveScene(name, index);
  SceneBuild build = loader.BuildScene(file, scene);
  if (!build.Ok()) {
    // Only if the data changed between the check and the build; the old scene is gone by now.
    Fail(name, std::move(build.Problems));
    return false;
  }
  // Activation waits until the whole scene is built, and the notifications wait until activation
  // is done, so listeners meet a complete scene.
  _engine.ActivateLoaded(build.Roots);
  _engine.NotifySceneLoaded(scene);
  SceneLoaded.Raise(scene);
  return true;
}

void SceneManager::Fail(const std::string& name, std::vector<SceneProblem> problems) {
  for (const SceneProblem& problem : problems) LogError(problem.ToString());
  LogError("scene '" + name + "' was not loaded: " + std::to_string(problems.size()) +
           " problem(s) listed above; the current scene keeps running");
  // Moved last, since the loop and the count above still need the list. ActivateFrontLoad copies
  // _lastProblems right after a failed Switch and relies on this assignment.
  _lastProblems = std::move(problems);
}

void SceneManager::OnFrameBegin() { AdvanceFrontLoad(); }

void SceneManager::AdvanceFrontLoad() {
  if (_asyncLoads.empty()) return;
  AsyncOperation& operation = *_asyncLoads.front();
  // A front load waiting for activation stops here, and the loads behind it do not start until it
  // leaves the queue.
  if (operation._status != AsyncOperation::Status::Loading) return;
  const std::string file = SceneList::FileOf(operation._sceneName);
  SceneLoader& loader = *operation._loader;
  std::vector<SceneProblem> problems;
  switch (operation._stage) {
    case 0: {
      const SceneFile& read = loader.ReadFile(file);
      if (!read.IsReadable()) problems = read.Problems();
      break;
    }
    // Nothing is reported at this stage; problems in what was read come out in the check that
    // follows.
    case 1: loader.ReadAhead(file); break;
    default: problems = loader.CheckScene(file); break;
  }
  if (!problems.empty()) {
    // Copied before the list is moved into Fail, because both the operation and LastProblems keep
    // it.
    operation._problems = problems;
    Fail(operation._sceneName, std::move(problems));
    // This shared pointer keeps the operation alive after the pop, even if the caller has dropped
    // its own.
    auto failed = _asyncLoads.front();
    _asyncLoads.pop_front();
    failed->Finish(AsyncOperation::Status::Failed);
    return;
  }
  // Indexed by the stage just completed, so STAGE_PROGRESS needs exactly one entry for each case
  // of the switch above.
  operation._progress = STAGE_PROGRESS[operation._stage];
  ++operation._stage;
  if (operation._stage == static_cast<int>(std::size(STAGE_PROGRESS))) {
    operation._progress = READY_PROGRESS;
    operation._status = AsyncOperation::Status::WaitingForActivation;
  }
}

void SceneManager::OnBeforeRender(float) {
  // After this frame's updates, so activation allowed during them happens at this frame's end.
  if (_asyncLoads.empty()) return;
  AsyncOperation& operation = *_asyncLoads.front();
  // Asks once per load, and not while another change is pending; in that case the next frame tries
  // again.
  if (operation._status != AsyncOperation::Status::WaitingForActivation || !operation._allowActivation ||
      operation._activationRequested || _engine.IsSceneSwitchPending()) {
    return;
  }
  // A refused request stores false, so it is repeated next frame.
  operation._activationRequested = _engine.RequestSceneSwitch([this] { ActivateFrontLoad(); });
}

void SceneManager::ActivateFrontLoad() {
  if (_asyncLoads.empty()) return;
  auto operation = _asyncLoads.front();
  // Taken out before the switch, so listeners run by it no longer find this load in the queue. The
  // local pointer keeps the operation and its loader alive meanwhile.
  _asyncLoads.pop_front();
  bool ok = Switch(operation->_sceneName, operation->_buildIndex, *operation->_loader, false);
  if (!ok) operation->_problems = _lastProblems;
  operation->Finish(ok ? AsyncOperation::Status::Done : AsyncOperation::Status::Failed);
}

}  // namespace engine
