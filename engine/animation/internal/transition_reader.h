#pragma once
// Reads the transitions of a state ("transitions") or of the controller ("anyState").
#include <string>
#include <vector>

#include "engine/animation/animator_transition.h"
#include "engine/animation/internal/controller_read_context.h"

namespace engine::internal {

// `owner` holds the list under `key`; `ownerWhere` names it in messages (empty at the top level).
std::vector<AnimatorTransition> ReadTransitions(ControllerReadContext& ctx, const Value& owner, const char* key,
                                                const std::string& ownerWhere, bool anyState);

}  // namespace engine::internal
