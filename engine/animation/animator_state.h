#pragma once
// AnimatorState: one state of an animator's base layer — how long it plays, whether it loops,
// how fast, the events it fires, the poses it drives and the transitions leaving it.
#include <string>
#include <vector>

#include "engine/animation/animation_event.h"
#include "engine/animation/animator_transition.h"
#include "engine/animation/transform_clip.h"

namespace engine {

struct AnimatorState {
  std::string Name;      // short name, "Walk"
  std::string FullName;  // layer path, "Base Layer.Walk"
  float Length = 1.0f;   // seconds at speed 1, > 0
  bool Loop = false;
  float Speed = 1.0f;        // >= 0
  int SpeedParameter = -1;   // float parameter multiplying Speed, -1 for none
  std::vector<AnimationEvent> Events;  // sorted by time
  TransformClip Clip;
  std::vector<AnimatorTransition> Transitions;  // checked in this order
};

}  // namespace engine
