#pragma once
// ContactTracker: turns the contacts Bullet holds after a step into enter and exit events, by comparing
// the set of touching collider pairs with that of the previous step.
#include <cstdint>
#include <vector>

#include "engine/math/types.h"
#include "engine/physics/collider_info.h"
#include "engine/physics/internal/world_core.h"

namespace engine::internal {

class ContactTracker {
 public:
  // Fills core.Events with this step's events: exits first, then enters, each in pair order.
  void Update(WorldCore& core);

 private:
  struct Pair {
    uint64_t Key = 0;  // lower slot in the high half
    uint32_t GenerationLow = 0;
    uint32_t GenerationHigh = 0;
    bool IsTrigger = false;
    ColliderInfo A;  // the trigger, when there is one
    ColliderInfo B;
    Vector3 Point{0.0f};
    Vector3 Normal{0.0f};  // from B towards A
    Vector3 RelativeVelocity{0.0f};

    bool SameAs(const Pair& other) const {
      return Key == other.Key && GenerationLow == other.GenerationLow && GenerationHigh == other.GenerationHigh;
    }
  };

  void Collect(const WorldCore& core);
  static Vector3 VelocityOf(const WorldCore& core, const ColliderInfo& info);

  std::vector<Pair> _previous;
  std::vector<Pair> _current;
};

}  // namespace engine::internal
