#pragma once
// The settings of one mixer source, with their defaults. Out-of-range values are clamped by the
// mixer when they are set (see each field).
#include "engine/math/types.h"

namespace engine {

// How a 3-D sound fades with distance d from the listener.
enum class AudioRolloff {
  // 1 up to MinDistance, then MinDistance / d; MaxDistance is ignored, so it never reaches silence.
  Logarithmic,
  // 1 up to MinDistance, falling in a straight line to silence at MaxDistance.
  Linear,
};

struct AudioSourceSettings {
  float Volume = 1.0f;        // 0..1
  float Pitch = 1.0f;         // playback-rate multiplier, -3..3; negative plays backwards, 0 holds still
  bool Loop = false;
  float SpatialBlend = 0.0f;  // 0 = 2-D (no distance fade, no panning) .. 1 = fully 3-D
  float MinDistance = 1.0f;   // metres, >= 0: full volume up to here
  float MaxDistance = 500.0f; // metres, >= 0: silence from here (linear rolloff only)
  AudioRolloff Rolloff = AudioRolloff::Logarithmic;
  Vector3 Position{0.0f, 0.0f, 0.0f};  // world position, metres

  static constexpr float MIN_PITCH = -3.0f;
  static constexpr float MAX_PITCH = 3.0f;
};

}  // namespace engine
