#pragma once
// Gain of a source as heard by the listener: distance attenuation blended by the spatial blend.
// Both back ends and the tests use these, so what is computed is what is heard.
#include "engine/audio/audio_source_settings.h"

namespace engine {

// 0..1 fade of a fully 3-D source at `distance` metres from the listener.
float DistanceAttenuation(AudioRolloff rolloff, float minDistance, float maxDistance, float distance);

// lerp(1, attenuation, spatialBlend) × volume × volumeScale × masterVolume.
// volumeScale is a one-shot's scale (>= 0, may exceed 1); masterVolume 0..1.
float SourceGain(const AudioSourceSettings& settings, const Vector3& listenerPosition, float volumeScale,
                 float masterVolume);

}  // namespace engine
