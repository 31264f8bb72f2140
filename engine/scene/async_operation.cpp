/*
 * Settles one scene load and runs the registered callbacks.
 */
#include "engine/scene/async_operation.h"

#include "engine/scene/scene_loader.h"

namespace engine {

AsyncOperation::AsyncOperation(std::string sceneName, int buildIndex)
    : _sceneName(std::move(sceneName)), _buildIndex(buildIndex) {}

// Defined here because the header only forward declares SceneLoader, which the unique_ptr member
// needs complete to delete.
AsyncOperation::~AsyncOperation() = default;

bool AsyncOperation::IsDone() const {
  return _status == Status::Done || _status == Status::Failed || _status == Status::Superseded;
}

void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> callback) {
  if (IsDone()) callback(*this);
  else _completed.push_back(std::move(callback));
}

void AsyncOperation::Finish(Status status) {
  _status = status;
  if (status == Status::Done) _progress = 1.0f;
  _loader.reset();
  // Status and progress are set first, and the list is moved out so callbacks cannot change what
  // this loop walks.
  auto callbacks = std::move(_completed);
  _completed.clear();
  for (auto& callback : callbacks) callback(*this);
}

}  // namespace engine
