#pragma once
// What a rewarded ad grants when it was watched long enough.
#include <string>

namespace engine {

struct Reward {
  int Amount = 0;    // >= 0
  std::string Type;  // the network's reward name, e.g. the one the game turns into drinks

  friend bool operator==(const Reward&, const Reward&) = default;
};

}  // namespace engine
