/*
 * Computes how loud a source is: a distance fade, weakened by the spatial blend, then multiplied
 * by the volumes.
 */
#include "engine/audio/audio_attenuation.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace engine {

float DistanceAttenuation(AudioRolloff rolloff, float minDistance, float maxDistance, float distance) {
  switch (rolloff) {
    case AudioRolloff::Logarithmic:
      if (distance <= minDistance) return 1.0f;
      // With minDistance 1, a distance of 4 gives 0.25; maxDistance plays no part in this curve.
      return minDistance / distance;
    case AudioRolloff::Linear:
      // Silence at the maximum wins over full volume at the minimum when a designer sets max <= min.
      if (distance >= maxDistance) return 0.0f;
      if (distance <= minDistance) return 1.0f;
      // The returns above leave min < distance < max, so the divisor is positive: min 2, max 10,
      // distance 4 gives 0.75.
      return std::clamp(1.0f - (distance - minDistance) / (maxDistance - minDistance), 0.0f, 1.0f);
  }
  return 1.0f;
}

float SourceGain(const AudioSourceSettings& settings, const Vector3& listenerPosition, float volumeScale,
                 float masterVolume) {
  float spatial = 1.0f;
  if (settings.SpatialBlend > 0.0f) {
    const float distance = glm::length(settings.Position - listenerPosition);
    const float attenuation =
        DistanceAttenuation(settings.Rolloff, settings.MinDistance, settings.MaxDistance, distance);
    // Attenuation 0.2 at blend 0.5 gives 0.6; blend 1 gives the plain attenuation.
    spatial = 1.0f + (attenuation - 1.0f) * settings.SpatialBlend;
  }
  return spatial * settings.Volume * volumeScale * masterVolume;
}

}  // namespace engine
