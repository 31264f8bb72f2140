#pragma once
// AnimatorControllerCache: reads each controller file once per process and shares it between
// every animator that names it. Failures are not kept, so a fixed file loads on the next try.
#include <string>

#include "engine/animation/animator_controller.h"

namespace engine {

class AnimatorControllerCache {
 public:
  // `path` is a file path as AnimatorController::Load takes it. Safe to call from any thread.
  static AnimatorControllerLoadResult Load(const std::string& path);
  // Forgets every cached controller; animators keep the ones they hold.
  static void Clear();
};

}  // namespace engine
