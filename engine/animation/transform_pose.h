#pragma once
// TransformPose: the local pose a transform clip gives one object below the animator at the
// current moment. Channels the clip does not key are left to the object.
#include <string>

#include "engine/math/types.h"

namespace engine {

struct TransformPose {
  // '/'-separated child names below the animator's object; empty for the object itself.
  std::string Path;
  bool HasPosition = false;
  Vector3 Position{0.0f};  // local, metres
  bool HasRotation = false;
  Quaternion Rotation{1.0f, 0.0f, 0.0f, 0.0f};  // local
};

}  // namespace engine
