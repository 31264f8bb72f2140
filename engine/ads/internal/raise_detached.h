#pragma once
// Raises a copy of an ad's event action. The handlers may destroy and free the ad that owns the
// action (a dismissed handler that releases its ad is the usual case), so the walk runs over a
// copy that belongs to the caller.
#include <utility>

#include "engine/core/action.h"

namespace engine {

template <class... Args, class... Values>
void RaiseDetached(const Action<Args...>& action, Values&&... values) {
  Action<Args...> copy = action;
  copy.Raise(std::forward<Values>(values)...);
}

}  // namespace engine
