#include "engine/math/random.h"

#include <chrono>
#include <cmath>
#include <random>
#include <utility>

namespace engine {

namespace {

struct XorShift128 {
  uint32_t x, y, z, w;
};

// Spreads one 32-bit seed over the four state words. The +1 keeps the state from ever being all
// zero, where xorshift would stay stuck at zero.
XorShift128 Seeded(uint32_t seed) {
  XorShift128 s;
  s.x = seed;
  s.y = s.x * 1812433253u + 1u;
  s.z = s.y * 1812433253u + 1u;
  s.w = s.z * 1812433253u + 1u;
  return s;
}

uint32_t EntropySeed() {
  try {
    std::random_device device;
    return device();
  } catch (...) {
    // No entropy source: the clock still gives a different run each start.
    return static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  }
}

XorShift128& State() {
  static XorShift128 state = Seeded(EntropySeed());
  return state;
}

uint32_t NextBits() {
  XorShift128& s = State();
  const uint32_t t = s.x ^ (s.x << 11);
  s.x = s.y;
  s.y = s.z;
  s.z = s.w;
  s.w = s.w ^ (s.w >> 19) ^ t ^ (t >> 8);
  return s.w;
}

// Uniform in [0, bound), bound > 0. Draws that fall in the incomplete last block of 2^32 are
// redrawn so that no result is more likely than another.
uint32_t NextBelow(uint32_t bound) {
  const uint32_t threshold = (0u - bound) % bound;
  for (;;) {
    const uint32_t r = NextBits();
    if (r >= threshold) return r % bound;
  }
}

}  // namespace

void Random::InitState(uint32_t seed) { State() = Seeded(seed); }

int Random::Range(int min, int maxExclusive) {
  if (min == maxExclusive) return min;
  // 64-bit arithmetic: the span of two ints can exceed INT_MAX.
  if (min < maxExclusive) {
    const auto span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - min);
    return static_cast<int>(static_cast<int64_t>(min) + NextBelow(span));
  }
  const auto span = static_cast<uint32_t>(static_cast<int64_t>(min) - maxExclusive);
  return static_cast<int>(static_cast<int64_t>(min) - NextBelow(span));
}

float Random::Range(float min, float max) {
  if (min > max) std::swap(min, max);
  const float v = Value();
  const float span = max - min;
  // Spans wider than the float range would overflow to infinity (and 0 * inf is NaN).
  const float r = std::isfinite(span) ? min + span * v : min * (1.0f - v) + max * v;
  // Rounding must not step outside the ends.
  if (r < min) return min;
  if (r > max) return max;
  return r;
}

float Random::Value() {
  // 23 bits divide exactly into floats, so 0 and 1 are both reachable and every step is equal.
  constexpr float STEPS = 8388607.0f;  // 2^23 - 1
  return static_cast<float>(NextBits() >> 9) / STEPS;
}

}  // namespace engine
