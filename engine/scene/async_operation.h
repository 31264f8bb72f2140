#pragma once
// AsyncOperation: a scene load that runs over several frames (SceneManager::LoadSceneAsync).
// Progress rises from 0 towards 0.9 while the files are read and checked; the scene is then
// ready. With scene activation allowed (the default) it is activated at the end of that frame;
// while activation is held the operation stays at exactly 0.9 and is not done. Activation
// replaces the active scene; progress becomes 1 and the operation is done.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/scene_problem.h"

namespace engine {

class SceneLoader;

class AsyncOperation {
 public:
  enum class Status {
    Loading,                // reading and checking the files
    WaitingForActivation,   // ready, activation held
    Done,                   // the scene is active
    Failed,                 // the scene has problems (logged); the current scene keeps running
    Superseded,             // a direct scene load replaced the scene before this one was activated
  };

  AsyncOperation(std::string sceneName, int buildIndex);
  ~AsyncOperation();
  AsyncOperation(const AsyncOperation&) = delete;
  AsyncOperation& operator=(const AsyncOperation&) = delete;

  // 0..0.9 while loading, exactly 0.9 while activation is held, 1 once the scene is active. A
  // failed or superseded load keeps the progress it had reached.
  float Progress() const { return _progress; }
  // Done, failed or superseded: nothing more will happen.
  bool IsDone() const;
  Status GetStatus() const { return _status; }

  bool AllowSceneActivation() const { return _allowActivation; }
  // true lets a ready scene activate at the end of the current frame.
  void SetAllowSceneActivation(bool allow) { _allowActivation = allow; }

  const std::string& SceneName() const { return _sceneName; }
  int BuildIndex() const { return _buildIndex; }
  // Why a failed load failed.
  const std::vector<SceneProblem>& Problems() const { return _problems; }

  // Called once when the operation is done; at once when it already is.
  void OnCompleted(std::function<void(AsyncOperation&)> callback);

 private:
  friend class SceneManager;
  void Finish(Status status);

  std::string _sceneName;
  int _buildIndex;
  float _progress = 0.0f;
  Status _status = Status::Loading;
  bool _allowActivation = true;
  bool _activationRequested = false;
  int _stage = 0;
  std::unique_ptr<SceneLoader> _loader;
  std::vector<SceneProblem> _problems;
  std::vector<std::function<void(AsyncOperation&)>> _completed;
};

}  // namespace engine
