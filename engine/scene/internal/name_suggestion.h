#pragma once
// Suggests the name a designer probably meant, for "unknown ..." messages.
#include <string>
#include <vector>

namespace engine::internal {

// " (did you mean 'isNeedkey'?)" for the closest candidate within a few edits (letter case
// ignored), else empty.
std::string DidYouMean(const std::string& wanted, const std::vector<std::string>& candidates);

// "a, b, c" for messages that list what is allowed.
std::string JoinNames(const std::vector<std::string>& names);

}  // namespace engine::internal
