#pragma once
// Reads one entry of "states": its timing, speed, events, transform clip and transitions.
#include <string>

#include "engine/animation/animator_state.h"
#include "engine/animation/internal/controller_read_context.h"

namespace engine::internal {

// Every state name must have been declared in ctx first, so transitions can lead forwards.
void ReadState(ControllerReadContext& ctx, const Value& entry, const std::string& where, AnimatorState& state);

}  // namespace engine::internal
