#pragma once
// TransformTrack: the keyframes of one object below the animator. Positions are interpolated
// linearly, rotations by slerp (shortest arc, so keep consecutive keys less than 180° apart).
// Before the first key the first value holds, after the last key the last value holds.
#include <string>
#include <vector>

#include "engine/math/types.h"

namespace engine {

struct PositionKey {
  float Time = 0.0f;  // seconds of state time
  Vector3 Value{0.0f};
};

struct RotationKey {
  float Time = 0.0f;  // seconds of state time
  Quaternion Value{1.0f, 0.0f, 0.0f, 0.0f};
};

struct TransformTrack {
  std::string Path;  // '/'-separated child names; empty for the animator's own object
  std::vector<PositionKey> Position;  // strictly increasing times; may be empty
  std::vector<RotationKey> Rotation;  // strictly increasing times; may be empty

  Vector3 SamplePosition(float time) const;  // precondition: Position not empty
  Quaternion SampleRotation(float time) const;  // precondition: Rotation not empty
};

}  // namespace engine
