#pragma once
// The process-wide seeded generator (xorshift-128). Seeded from OS entropy at start-up, or
// from --seed so that a headless run repeats exactly. Main thread only: the state is not guarded.
#include <cstdint>

namespace engine {

class Random {
 public:
  // Restarts the sequence: the same seed always gives the same draws.
  static void InitState(uint32_t seed);
  // Uniform in [min, max); min == max returns min; min > max gives (max, min].
  static int Range(int min, int maxExclusive);
  // Uniform in [min, max], both ends included; the arguments are swapped when min > max.
  static float Range(float min, float max);
  // Uniform in [0, 1], both ends included.
  static float Value();
};

}  // namespace engine
