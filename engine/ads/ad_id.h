#pragma once
// AdId: names one ad object for the lifetime of its SDK. Ids start at 1 and are never reused, so
// an event that names the id of a destroyed ad can never reach a newer one. 0 means "no ad".
#include <cstdint>

namespace engine {

using AdId = uint64_t;

inline constexpr AdId NO_AD = 0;

}  // namespace engine
