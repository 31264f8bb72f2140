#pragma once
// AnimatorTransition: a move from one state (or from any state) to a destination state.
#include <vector>

#include "engine/animation/animator_condition.h"

namespace engine {

struct AnimatorTransition {
  int Destination = -1;  // index into the controller's states
  std::vector<AnimatorCondition> Conditions;
  // With an exit time the transition can start only on the evaluation where the state's
  // normalised time reaches ExitTime (each loop for a looping state when ExitTime < 1);
  // its conditions are tested at that moment only.
  bool HasExitTime = false;
  float ExitTime = 0.0f;  // normalised, >= 0
  float Duration = 0.0f;  // seconds of animator time, >= 0; 0 switches at once
  float Offset = 0.0f;    // normalised start time in the destination, 0..1
  // Any-state transitions only: whether the transition may restart the state it leads to.
  bool CanTransitionToSelf = true;
};

}  // namespace engine
