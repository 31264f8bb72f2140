#pragma once
// AudioSourceId: a handle to a mixer source. The generation makes a handle to a destroyed source
// stale even after its slot is reused; the mixer ignores stale handles.
#include <cstdint>

namespace engine {

struct AudioSourceId {
  uint32_t Index = 0;
  uint32_t Generation = 0;  // 0 = the null handle

  bool IsNull() const { return Generation == 0; }
  friend bool operator==(const AudioSourceId&, const AudioSourceId&) = default;
};

}  // namespace engine
