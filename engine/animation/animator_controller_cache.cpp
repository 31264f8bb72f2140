/*
 * Keeps successfully loaded controllers in a process-wide map keyed by the exact path string, with
 * one mutex guarding both lookup and clearing.
 */
#include "engine/animation/animator_controller_cache.h"

#include <map>
#include <memory>
#include <mutex>

namespace engine {
namespace {

std::mutex& CacheMutex() {
  static std::mutex mutex;
  return mutex;
}

std::map<std::string, std::shared_ptr<const AnimatorController>>& Controllers() {
  static std::map<std::string, std::shared_ptr<const AnimatorController>> controllers;
  return controllers;
}

}  // namespace

AnimatorControllerLoadResult AnimatorControllerCache::Load(const std::string& path) {
  // Held through the load as well, so two threads asking for the same new path cannot both read
  // the file.
  std::lock_guard lock(CacheMutex());
  auto it = Controllers().find(path);
  if (it != Controllers().end()) return {it->second, {}};
  AnimatorControllerLoadResult result = AnimatorController::Load(path);
  if (result.Ok()) Controllers().emplace(path, result.Controller);
  return result;
}

void AnimatorControllerCache::Clear() {
  std::lock_guard lock(CacheMutex());
  Controllers().clear();
}

}  // namespace engine
