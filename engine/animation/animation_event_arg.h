/*
 * Holds a tagged value: Kind tells which of the three value fields counts, and the factories leave
 * the others at zero or empty.
 */
#pragma once
// AnimationEventArg: the optional single argument an animation event passes to its method.
#include <string>

namespace engine {

enum class AnimationEventArgKind { None, Float, Int, String };

struct AnimationEventArg {
  AnimationEventArgKind Kind = AnimationEventArgKind::None;
  float FloatValue = 0.0f;
  int IntValue = 0;
  std::string StringValue;

  static AnimationEventArg Float(float value) { return {AnimationEventArgKind::Float, value, 0, {}}; }
  static AnimationEventArg Int(int value) { return {AnimationEventArgKind::Int, 0.0f, value, {}}; }
  static AnimationEventArg String(std::string value) {
    return {AnimationEventArgKind::String, 0.0f, 0, std::move(value)};
  }

  // Compares Kind as well as the values, so Float(0.0f) and Int(0) differ.
  friend bool operator==(const AnimationEventArg&, const AnimationEventArg&) = default;
};

}  // namespace engine
