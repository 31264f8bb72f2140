/*
 * Finds the two keys around a time and interpolates between them, linearly for positions and by
 * slerp for rotations. Both samplers share one bracket search.
 */
#include "engine/animation/transform_track.h"

#include <algorithm>
#include <cassert>

#include "engine/math/math.h"

namespace engine {
namespace {

// The pair of keys around `time` and the blend factor between them.
template <class Key>
struct Bracket {
  const Key* from;
  const Key* to;
  float t;
};

template <class Key>
Bracket<Key> FindBracket(const std::vector<Key>& keys, float time) {
  assert(!keys.empty() && "a track channel needs at least one key");
  // These two early returns leave only times strictly between the first and last key, so
  // upper_bound below finds a key that has a predecessor.
  if (time <= keys.front().Time) return {&keys.front(), &keys.front(), 0.0f};
  if (time >= keys.back().Time) return {&keys.back(), &keys.back(), 0.0f};
  auto next = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float value, const Key& key) { return value < key.Time; });
  const Key& to = *next;
  const Key& from = *(next - 1);
  // Keys at 1 s and 3 s sampled at 1.5 s give 0.25; strictly increasing times keep the divisor
  // above zero.
  return {&from, &to, (time - from.Time) / (to.Time - from.Time)};
}

}  // namespace

Vector3 TransformTrack::SamplePosition(float time) const {
  Bracket<PositionKey> b = FindBracket(Position, time);
  return math::Lerp(b.from->Value, b.to->Value, b.t);
}

Quaternion TransformTrack::SampleRotation(float time) const {
  Bracket<RotationKey> b = FindBracket(Rotation, time);
  return math::Slerp(b.from->Value, b.to->Value, b.t);
}

}  // namespace engine
