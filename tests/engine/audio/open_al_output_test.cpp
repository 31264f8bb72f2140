// The OpenAL output, heard through a loopback device (no sound card needed): what the mixer
// decides must be what comes out — panning, distance fades, master volume, voice ends,
// backwards and held playback, and the playback position.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/audio/audio_mixer.h"
#include "engine/core/log.h"
#include "tests/engine/audio/test_clips.h"

namespace engine {
namespace {

// Plays synthesized clips through an AudioMixer that renders into memory, and judges the result by
// the RMS level of the left and right channels. A fixture test creates a source, starts it with
// Play, moves the mixer's clock with Update and then calls Listen, which renders and measures.
// Sources keep their position and settings between two Listen calls, so later checks in a test
// build on earlier ones. The last two tests make their own mixers to cover the device and silent
// outputs.
constexpr int RATE = AudioMixer::LOOPBACK_FREQUENCY;

struct Loudness {
  double left = 0.0;
  double right = 0.0;
  double Mean() const { return 0.5 * (left + right); }
};

// A half second of silence, then a half second of tone: tells the two halves of a clip apart.
std::shared_ptr<AudioClip> SilenceThenTone() {
  // The boundary lies at 0.5 s of a one-second clip, so the loudness heard tells which half the
  // playback position is in.
  std::vector<int16_t> samples(static_cast<size_t>(RATE / 2), 0);
  std::vector<int16_t> tone = testing::ToneSamples(0.5, RATE, 1, 500.0);
  samples.insert(samples.end(), tone.begin(), tone.end());
  return AudioClip::Create("silence_then_tone", 1, RATE, std::move(samples));
}

// GoogleTest builds a new fixture for each test, so sources, listener and master volume never
// carry over from one test to the next.
class OpenAlOutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The mixer may end up with another output than the one requested. Skipping in SetUp also
    // keeps the test body from running.
    if (mixer.GetOutput() != AudioOutput::Loopback) GTEST_SKIP() << "OpenAL offers no loopback device here";
  }

  AudioSourceId Source(std::shared_ptr<AudioClip> clip, AudioSourceSettings settings = {}) {
    AudioSourceId id = mixer.CreateSource(settings);
    mixer.SetClip(id, std::move(clip));
    return id;
  }

  // Syncs the output, lets OpenAL's gain ramps settle, then measures RMS per channel.
  Loudness Listen(int frames = RATE / 10) {
    // The zero time step hands over changed settings without moving the mixer's clock, so
    // listening does not use up the clip as the mixer counts it.
    mixer.Update(0.0f);
    std::vector<float> out;
    mixer.RenderLoopback(1024, out);
    // The loop below reads from index 0, so it relies on this call replacing the 1024 settling
    // frames in the buffer, not appending to them.
    EXPECT_TRUE(mixer.RenderLoopback(frames, out));
    Loudness loudness;
    for (int i = 0; i < frames; ++i) {
      // Samples are interleaved: frame i has its left sample at 2i and its right one at 2i + 1.
      loudness.left += out[2 * i] * out[2 * i];
      loudness.right += out[2 * i + 1] * out[2 * i + 1];
    }
    loudness.left = std::sqrt(loudness.left / frames);
    loudness.right = std::sqrt(loudness.right / frames);
    return loudness;
  }

  AudioMixer mixer{AudioOutput::Loopback};
  // Two seconds outlast the few hundredths by which the tests using this tone move the mixer's
  // clock, so its voice does not end while they measure. The default 0.1 s of listening covers
  // about 50 cycles of 500 Hz, so a cut-off cycle hardly changes the RMS.
  std::shared_ptr<AudioClip> tone = AudioClip::Create("tone", 1, RATE, testing::ToneSamples(2.0, RATE, 1, 500.0));
};

TEST_F(OpenAlOutputTest, TwoDimensionalSoundIsCentredAndSilenceIsSilent) {
  // No source exists yet, so this measures the output's own floor.
  EXPECT_LT(Listen().Mean(), 1e-6);
  AudioSourceSettings settings;
  settings.Position = {50.0f, 0.0f, 0.0f};  // ignored in 2-D
  AudioSourceId id = Source(tone, settings);
  mixer.Play(id);
  mixer.Update(0.01f);
  const Loudness heard = Listen();
  EXPECT_GT(heard.Mean(), 0.1);
  EXPECT_NEAR(heard.left, heard.right, 0.01 * heard.Mean());
}

TEST_F(OpenAlOutputTest, PositionedSoundIsHeardOnItsSideInTheEnginesLeftHandedFrame) {
  AudioSourceSettings settings;
  settings.SpatialBlend = 1.0f;
  AudioSourceId id = Source(tone, settings);
  mixer.Play(id);
  mixer.Update(0.01f);
  // A turn of +90 degrees about +Y takes +Z to +X and +X to -Z. The listener then faces +X with -Z
  // on the right, which puts +Z on the left.
  const Quaternion facingRight = glm::angleAxis(glm::radians(90.0f), Vector3(0, 1, 0));

  struct Case {
    const char* name;
    Vector3 source;
    Quaternion listener;
    int side;  // -1 left louder, 0 even, +1 right louder
  };
  for (const Case& c : {Case{"+X is right", {3, 0, 0}, kQuaternionIdentity, +1},
                        Case{"-X is left", {-3, 0, 0}, kQuaternionIdentity, -1},
                        Case{"+Z is ahead", {0, 0, 3}, kQuaternionIdentity, 0},
                        Case{"turned to +X: +Z is left", {0, 0, 3}, facingRight, -1},
                        Case{"turned to +X: +X is ahead", {3, 0, 0}, facingRight, 0}}) {
    mixer.SetListener({0, 0, 0}, c.listener);
    mixer.SetPosition(id, c.source);
    const Loudness heard = Listen();
    // Dividing by the mean makes the balance independent of distance and volume. It runs from -2
    // (left only) through 0 to +2 (right only).
    const double balance = (heard.right - heard.left) / heard.Mean();
    if (c.side == 0) {
      EXPECT_NEAR(balance, 0.0, 0.05) << c.name;
    } else {
      // Multiplying by the side lets one check serve both directions. A balance above 0.5 means
      // that the louder channel has more than 5/3 of the other's level.
      EXPECT_GT(balance * c.side, 0.5) << c.name;
    }
  }
}

TEST_F(OpenAlOutputTest, DistanceFadeMatchesTheMixersGain) {
  struct Case {
    AudioRolloff rolloff;
    float blend;
  };
  for (const Case& c : {Case{AudioRolloff::Linear, 1.0f}, Case{AudioRolloff::Logarithmic, 1.0f},
                        Case{AudioRolloff::Linear, 0.5f}}) {
    AudioSourceSettings settings;
    settings.SpatialBlend = c.blend;
    settings.Rolloff = c.rolloff;
    settings.MinDistance = 2.0f;
    settings.MaxDistance = 10.0f;
    // One unit is inside MinDistance, so this first measurement is the unfaded reference. The
    // source then moves along the Z axis, which changes its distance but not its side.
    settings.Position = {0, 0, 1};
    AudioSourceId id = Source(tone, settings);
    mixer.Play(id);
    mixer.Update(0.01f);
    const double near = Listen().Mean();
    // The level is a divisor below, so a silent reference has to end the test here.
    ASSERT_GT(near, 0.05);
    for (float z : {4.0f, 6.0f, 10.0f, 40.0f}) {
      mixer.SetPosition(id, {0, 0, z});
      const double expected = mixer.GetGain(id);  // relative to 1 at the minimum distance
      EXPECT_NEAR(Listen().Mean() / near, expected, 0.03)
          << "rolloff " << static_cast<int>(c.rolloff) << " blend " << c.blend << " z " << z;
    }
    // Otherwise this voice would go on sounding and be mixed into the next case's measurements.
    mixer.DestroySource(id);
  }
}

TEST_F(OpenAlOutputTest, MasterVolumeScalesTheWholeOutput) {
  AudioSourceId id = Source(tone);
  mixer.Play(id);
  mixer.Update(0.01f);
  const double full = Listen().Mean();
  mixer.SetMasterVolume(0.5f);
  // Comparing with the earlier measurement of the same source cancels the level of the tone
  // itself.
  EXPECT_NEAR(Listen().Mean() / full, 0.5, 0.02);
  mixer.SetMasterVolume(0.0f);
  EXPECT_LT(Listen().Mean(), 1e-6);
}

TEST_F(OpenAlOutputTest, OutputFollowsTheMixersPlaybackPositionAndEnds) {
  auto clip = SilenceThenTone();
  AudioSourceId id = Source(clip);
  mixer.Play(id);
  mixer.Update(0.01f);
  EXPECT_LT(Listen(RATE / 20).Mean(), 1e-3);  // the silent first half

  // The mixer's clock moves on without the device rendering; the output catches up.
  mixer.Update(0.6f);
  EXPECT_GT(Listen(RATE / 20).Mean(), 0.1);

  // The clock is now at about 1.1 s, beyond the one-second clip, so the voice ends by itself.
  mixer.Update(0.5f);
  EXPECT_FALSE(mixer.IsPlaying(id));
  EXPECT_LT(Listen().Mean(), 1e-6);

  mixer.Play(id);
  mixer.Update(0.01f);
  // About 0.7 s is inside the tone, so the silence after Stop cannot come from the clip's silent
  // half.
  mixer.Update(0.7f);
  mixer.Stop(id);
  EXPECT_LT(Listen().Mean(), 1e-6);
}

TEST_F(OpenAlOutputTest, NegativePitchPlaysBackwardsAndZeroPitchIsSilent) {
  AudioSourceSettings settings;
  settings.Pitch = -1.0f;
  AudioSourceId id = Source(SilenceThenTone(), settings);
  mixer.Play(id);
  mixer.Update(0.01f);
  EXPECT_GT(Listen(RATE / 20).Mean(), 0.1);  // backwards, the tone comes first

  // Played backwards from the end at 1.0 s, 0.7 s of clock time leads to about 0.3 s.
  mixer.Update(0.7f);
  EXPECT_LT(Listen(RATE / 20).Mean(), 1e-3);  // now in the silent half

  settings.Pitch = 1.0f;  // turning forwards again from the same place
  mixer.SetSettings(id, settings);
  // From about 0.3 s this reaches 0.6 s, in the tone. A restart from the beginning would stand at
  // 0.3 s and still be silent.
  mixer.Update(0.3f);
  EXPECT_GT(Listen(RATE / 20).Mean(), 0.1);

  settings.Pitch = 0.0f;
  mixer.SetSettings(id, settings);
  // The position is still in the tone, so the silence comes from the zero pitch. The voice is
  // held, not ended.
  EXPECT_LT(Listen().Mean(), 1e-6);
  EXPECT_TRUE(mixer.IsPlaying(id));
}

TEST_F(OpenAlOutputTest, OneShotsSoundTogetherWithTheOwnClip) {
  AudioSourceId id = Source(tone);
  mixer.Play(id);
  mixer.Update(0.01f);
  const double one = Listen().Mean();
  mixer.PlayOneShot(id, tone, 1.0f);
  mixer.Update(0.01f);
  // Two copies of the same tone, a few milliseconds apart in phase: louder than one.
  EXPECT_GT(Listen().Mean(), one * 1.3);
  // Stop has to silence the one-shot as well as the source's own clip.
  mixer.Stop(id);
  EXPECT_LT(Listen().Mean(), 1e-6);
}

TEST(OpenAlOutputFallbackTest, DeviceOutputKeepsTheSameTimingWithOrWithoutASoundCard) {
  SetLogToStderr(false);
  // Emptying the buffer first makes the lines drained after construction those of this mixer
  // alone.
  DrainLogBuffer();
  AudioMixer mixer(AudioOutput::Device);
  const std::vector<std::string> lines = DrainLogBuffer();
  SetLogToStderr(true);
  if (mixer.GetOutput() == AudioOutput::Silent) {
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("playing silently"), std::string::npos) << lines[0];
  } else {
    EXPECT_EQ(mixer.GetOutput(), AudioOutput::Device);
  }
  AudioSourceId id = mixer.CreateSource();
  mixer.SetClip(id, testing::ToneClip("blip", 0.2));
  mixer.Play(id);
  // Twenty steps of 0.01 s add up to the clip's 0.2 s, yet the source must still be playing; the
  // next step ends it. The same count has to hold with and without a device.
  for (int i = 0; i < 20; ++i) mixer.Update(0.01f);
  EXPECT_TRUE(mixer.IsPlaying(id));
  mixer.Update(0.01f);
  EXPECT_FALSE(mixer.IsPlaying(id));
}

TEST(OpenAlOutputFallbackTest, SilentOutputRendersNothingAndNeedsNoDevice) {
  AudioMixer mixer(AudioOutput::Silent);
  std::vector<float> out;
  EXPECT_FALSE(mixer.RenderLoopback(128, out));
  EXPECT_EQ(mixer.GetOutput(), AudioOutput::Silent);
}

}  // namespace
}  // namespace engine
