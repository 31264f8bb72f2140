#pragma once
// Turns controller file text into an AnimatorController, checking every field on the way.
#include <string>
#include <string_view>

#include "engine/animation/animator_controller.h"

namespace engine::internal {

AnimatorControllerLoadResult ReadAnimatorController(std::string_view text, const std::string& fileName);

}  // namespace engine::internal
