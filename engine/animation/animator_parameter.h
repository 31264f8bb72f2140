#pragma once
// AnimatorParameter: one named input of an animator controller, with the value it starts with
// and returns to when the animator is reset.
#include <string>

namespace engine {

enum class AnimatorParameterType { Trigger, Bool, Int, Float };

struct AnimatorParameter {
  std::string Name;
  AnimatorParameterType Type = AnimatorParameterType::Float;
  // Only the default matching Type is used; a trigger always starts cleared.
  bool DefaultBool = false;
  int DefaultInt = 0;
  float DefaultFloat = 0.0f;
};

// "trigger", "bool", "int", "float": the names the controller files use.
const char* AnimatorParameterTypeName(AnimatorParameterType type);

}  // namespace engine
