/*
 * Turns a parameter type into its lower-case word; a value outside the enum drops out of the
 * switch and gives "float".
 */
#include "engine/animation/animator_parameter.h"

namespace engine {

const char* AnimatorParameterTypeName(AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::Trigger: return "trigger";
    case AnimatorParameterType::Bool: return "bool";
    case AnimatorParameterType::Int: return "int";
    case AnimatorParameterType::Float: return "float";
  }
  return "float";
}

}  // namespace engine
