#include "engine/audio/audio_attenuation.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(AudioAttenuationTest, DistanceFadeFollowsTheRolloffCurve) {
  struct Case {
    AudioRolloff rolloff;
    float min, max, distance, expected;
  };
  const Case cases[] = {
      // Logarithmic: full inside min, min/d beyond, and the maximum does not silence it.
      {AudioRolloff::Logarithmic, 1, 500, 0.0f, 1.0f},
      {AudioRolloff::Logarithmic, 1, 500, 1.0f, 1.0f},
      {AudioRolloff::Logarithmic, 1, 500, 4.0f, 0.25f},
      {AudioRolloff::Logarithmic, 2, 10, 20.0f, 0.1f},
      {AudioRolloff::Logarithmic, 2, 10, 1000.0f, 0.002f},
      // Linear: full inside min, straight line, silent at and beyond the maximum.
      {AudioRolloff::Linear, 1, 11, 0.5f, 1.0f},
      {AudioRolloff::Linear, 1, 11, 6.0f, 0.5f},
      {AudioRolloff::Linear, 1, 11, 11.0f, 0.0f},
      {AudioRolloff::Linear, 1, 11, 50.0f, 0.0f},
      {AudioRolloff::Linear, 0, 500, 500.0f, 0.0f},
      // A maximum at or below the minimum is silent from the maximum on.
      {AudioRolloff::Linear, 5, 5, 5.0f, 0.0f},
      {AudioRolloff::Linear, 5, 3, 4.0f, 0.0f},
      {AudioRolloff::Linear, 5, 3, 2.0f, 1.0f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(DistanceAttenuation(c.rolloff, c.min, c.max, c.distance), c.expected, 1e-6)
        << "rolloff " << static_cast<int>(c.rolloff) << " min " << c.min << " max " << c.max << " d " << c.distance;
  }
}

TEST(AudioAttenuationTest, SpatialBlendMixesBetweenFlatAndFadedGain) {
  AudioSourceSettings s;
  s.Rolloff = AudioRolloff::Linear;
  s.MinDistance = 0.0f;
  s.MaxDistance = 10.0f;
  s.Position = {0.0f, 0.0f, 10.0f};  // at the maximum: the 3-D part is silent
  s.Volume = 0.8f;
  const Vector3 listener{0.0f, 0.0f, 0.0f};

  struct Case {
    float blend, expected;
  };
  for (const Case& c : {Case{0.0f, 0.8f}, Case{0.25f, 0.6f}, Case{1.0f, 0.0f}}) {
    s.SpatialBlend = c.blend;
    EXPECT_NEAR(SourceGain(s, listener, 1.0f, 1.0f), c.expected, 1e-6) << "blend " << c.blend;
  }
  s.SpatialBlend = 0.0f;
  EXPECT_NEAR(SourceGain(s, listener, 1.5f, 0.5f), 0.8f * 1.5f * 0.5f, 1e-6);
}

}  // namespace
}  // namespace engine
