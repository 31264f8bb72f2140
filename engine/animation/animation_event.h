#pragma once
// AnimationEvent: a method called by name when playback of a state crosses a point in time.
#include <string>

#include "engine/animation/animation_event_arg.h"

namespace engine {

struct AnimationEvent {
  float Time = 0.0f;  // normalised within the state, 0..1
  std::string Method;
  AnimationEventArg Arg;
};

}  // namespace engine
