#pragma once
// AnimatorCondition: one test of a parameter that a transition requires. Every condition of a
// transition must hold for it to start.
namespace engine {

enum class AnimatorConditionMode {
  Set,       // trigger is set (the transition consumes it when it starts)
  True,      // bool is true
  False,     // bool is false
  Equals,    // int == threshold
  NotEqual,  // int != threshold
  Greater,   // int or float > threshold (strict)
  Less,      // int or float < threshold (strict)
};

struct AnimatorCondition {
  int Parameter = -1;  // index into the controller's parameters
  AnimatorConditionMode Mode = AnimatorConditionMode::Set;
  int IntThreshold = 0;        // int parameters
  float FloatThreshold = 0.0f;  // float parameters
};

}  // namespace engine
