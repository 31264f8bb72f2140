/*
 * Passes the caller's registry on to Animator, which registers itself there.
 */
#include "engine/animation/register.h"

#include "engine/animation/animator.h"

namespace engine {

void RegisterAnimationComponents(ComponentRegistry& registry) { Animator::Register(registry); }

}  // namespace engine
