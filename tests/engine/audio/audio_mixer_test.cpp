/*
 * Checks the AudioMixer by itself, with no engine and no audio device, so that time passes only
 * through Update. A source is a handle with settings, a clip and an owner path; playing it creates
 * voices, one for its own clip and one more for each one-shot. A new voice starts in the next
 * Update and gains time only from the one after, which the timing helpers and most expected
 * numbers take into account. Other tests cover gain, clamped settings, handles that outlive their
 * source, the limit on one-shots, and the event log.
 */
#include "engine/audio/audio_mixer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/audio/test_clips.h"

namespace engine {
namespace {

using testing::ToneClip;

// The step used for timing, in seconds. A voice can end only in an Update, so measured lengths are
// exact to about one step.
constexpr float DT = 0.01f;

// Updates in steps of DT until nothing plays on `id`; the real seconds it sounded, counted from
// the first update (where a voice starts) to the update where it ended.
double SecondsUntilSilent(AudioMixer& mixer, AudioSourceId id, double limit = 10.0) {
  // Starts the voice and adds no playing time, so it is left out of the count.
  mixer.Update(DT);
  double played = 0.0;
  // The limit ends the loop if a voice never falls silent, so a failure cannot hang the test.
  while (mixer.IsPlaying(id) && played < limit) {
    mixer.Update(DT);
    played += DT;
  }
  return played;
}

// Runs a whole number of DT steps, rounded to the nearest: 0.65 s is 65 updates. It does not allow
// for the starting update, so a new voice needs one extra Update first.
void Advance(AudioMixer& mixer, double seconds) {
  for (long long n = std::llround(seconds / DT); n > 0; --n) mixer.Update(DT);
}

// Counts over the whole mixer, not for a single source.
int OneShotCount(const AudioMixer& mixer) {
  int n = 0;
  for (const AudioVoiceInfo& v : mixer.GetVoices()) n += v.OneShot ? 1 : 0;
  return n;
}

// Gives each test a fresh mixer, a 1 s clip and a 0.2 s clip.
class AudioMixerTest : public ::testing::Test {
 protected:
  // Makes a source that is ready to play but silent. A null clip is allowed, for sources that only
  // play one-shots. Every source gets the same owner path, which the log test expects to find in
  // its events.
  AudioSourceId Source(std::shared_ptr<AudioClip> clip, AudioSourceSettings settings = {}) {
    AudioSourceId id = mixer.CreateSource(settings);
    mixer.SetClip(id, std::move(clip));
    mixer.SetOwnerPath(id, "house/radio");
    return id;
  }

  AudioMixer mixer;  // silent clock: no device
  std::shared_ptr<AudioClip> second = ToneClip("second", 1.0);
  std::shared_ptr<AudioClip> blip = ToneClip("blip", 0.2);
};

TEST_F(AudioMixerTest, VoiceSoundsForClipLengthOverAbsolutePitch) {
  struct Case {
    float pitch;
    double seconds;
  };
  // Expected time is the 1 s clip over the size of the pitch: -2 plays backwards in 0.5 s, and 7
  // is held to 3, giving a third of a second.
  for (const Case& c : {Case{1.0f, 1.0}, Case{2.0f, 0.5}, Case{0.5f, 2.0}, Case{-2.0f, 0.5}, Case{3.0f, 1.0 / 3.0},
                        Case{7.0f, 1.0 / 3.0} /* clamped to 3 */}) {
    AudioSourceSettings settings;
    settings.Pitch = c.pitch;
    AudioSourceId id = Source(second, settings);
    mixer.Play(id);
    EXPECT_TRUE(mixer.IsPlaying(id));
    // Allows slightly more than one step, because the end shows only at the next Update.
    EXPECT_NEAR(SecondsUntilSilent(mixer, id), c.seconds, DT * 1.01) << "pitch " << c.pitch;
    EXPECT_FALSE(mixer.IsPlaying(id));
    EXPECT_EQ(mixer.VoiceCount(), 0);
  }
}

TEST_F(AudioMixerTest, PlaybackTimeAdvancesByRealTimeTimesPitch) {
  AudioSourceSettings settings;
  settings.Pitch = 2.0f;
  AudioSourceId id = Source(second, settings);
  mixer.Play(id);
  mixer.Update(0.05f);  // the start: no time passes in the update that starts a voice
  EXPECT_DOUBLE_EQ(mixer.GetTime(id), 0.0);
  mixer.Update(0.1f);
  // 0.1 s of real time at pitch 2 moves 0.2 s through the clip.
  EXPECT_NEAR(mixer.GetTime(id), 0.2, 1e-6);
  mixer.Update(-1.0f);  // negative real time counts as none
  EXPECT_NEAR(mixer.GetTime(id), 0.2, 1e-6);

  // Backwards: starts at the end and runs towards the start.
  settings.Pitch = -1.0f;
  AudioSourceId reversed = Source(second, settings);
  mixer.Play(reversed);
  mixer.Update(DT);
  // A negative pitch begins at the clip's full length, 1 s, and after 0.25 s stands at 0.75.
  EXPECT_DOUBLE_EQ(mixer.GetTime(reversed), 1.0);
  mixer.Update(0.25f);
  EXPECT_NEAR(mixer.GetTime(reversed), 0.75, 1e-6);
}

TEST_F(AudioMixerTest, ZeroPitchHoldsTheVoiceStillWithoutEndingIt) {
  AudioSourceSettings settings;
  settings.Pitch = 0.0f;
  AudioSourceId id = Source(blip, settings);
  mixer.Play(id);
  Advance(mixer, 5.0);
  EXPECT_TRUE(mixer.IsPlaying(id));
  EXPECT_DOUBLE_EQ(mixer.GetTime(id), 0.0);

  settings.Pitch = 1.0f;
  mixer.SetSettings(id, settings);
  // The voice started long ago, so every step counts: 19 steps leave it at 0.19 of 0.2 s and the
  // next one ends it.
  Advance(mixer, 0.19);
  EXPECT_TRUE(mixer.IsPlaying(id));
  Advance(mixer, 0.01);
  EXPECT_FALSE(mixer.IsPlaying(id));
}

TEST_F(AudioMixerTest, PlayRestartsTheClipButKeepsOneShots) {
  AudioSourceId id = Source(second);
  mixer.Play(id);
  mixer.PlayOneShot(id, blip);
  mixer.Update(DT);
  mixer.Update(0.1f);
  EXPECT_NEAR(mixer.GetTime(id), 0.1, 1e-6);

  mixer.Play(id);
  // The position is back at zero at once, before any Update.
  EXPECT_DOUBLE_EQ(mixer.GetTime(id), 0.0);
  EXPECT_EQ(mixer.VoiceCount(), 2);  // one own voice, the one-shot still there
  EXPECT_EQ(OneShotCount(mixer), 1);
  // The helper waits for one-shots as well, but the blip has only 0.1 s left, so the restarted
  // clip sets the time.
  EXPECT_NEAR(SecondsUntilSilent(mixer, id), 1.0, DT * 1.01);
}

TEST_F(AudioMixerTest, OneShotsOverlapEachOtherAndTheOwnClip) {
  AudioSourceId id = Source(second);
  mixer.Play(id);
  mixer.PlayOneShot(id, blip);
  mixer.Update(DT);
  mixer.Update(0.1f);
  mixer.PlayOneShot(id, blip, 0.5f);
  mixer.Update(DT);
  // The first one-shot is 0.11 s into its 0.2 s here, while the second has only just started.
  EXPECT_EQ(mixer.VoiceCount(), 3);
  EXPECT_EQ(OneShotCount(mixer), 2);

  // The first one-shot ends first, the second 0.1 s later, the own clip goes on.
  Advance(mixer, 0.1);
  EXPECT_EQ(OneShotCount(mixer), 1);
  Advance(mixer, 0.1);
  EXPECT_EQ(OneShotCount(mixer), 0);
  EXPECT_TRUE(mixer.IsPlaying(id));
  EXPECT_GT(mixer.GetTime(id), 0.0);
}

TEST_F(AudioMixerTest, IsPlayingStaysTrueWhileOnlyAOneShotSounds) {
  AudioSourceId id = Source(nullptr);
  mixer.PlayOneShot(id, blip);
  EXPECT_TRUE(mixer.IsPlaying(id));
  // The time reported is that of the source's own clip, and one-shots do not count towards it.
  EXPECT_DOUBLE_EQ(mixer.GetTime(id), 0.0);
  EXPECT_NEAR(SecondsUntilSilent(mixer, id), 0.2, DT * 1.01);
}

TEST_F(AudioMixerTest, OneShotsNeverLoopAndIgnoreANegativeScale) {
  AudioSourceSettings settings;
  settings.Loop = true;
  settings.Volume = 0.5f;
  AudioSourceId id = Source(nullptr, settings);
  // A negative scale counts as zero: the voice is silent but still lasts its full 0.2 s.
  mixer.PlayOneShot(id, blip, -2.0f);
  ASSERT_EQ(mixer.VoiceCount(), 1);
  // The source is set to loop, but its one-shots do not take that over.
  EXPECT_FALSE(mixer.GetVoices()[0].Loop);
  EXPECT_FLOAT_EQ(mixer.GetVoices()[0].Gain, 0.0f);
  EXPECT_NEAR(SecondsUntilSilent(mixer, id), 0.2, DT * 1.01);

  mixer.PlayOneShot(id, blip, 3.0f);  // above 1 is louder than the source volume
  // 0.5 * 3 = 1.5. A source's volume is held to 1, but the scale of a one-shot may lift its gain
  // above that.
  EXPECT_FLOAT_EQ(mixer.GetVoices()[0].Gain, 1.5f);
}

TEST_F(AudioMixerTest, OneShotsFollowTheSourcesLiveSettings) {
  AudioSourceId id = Source(nullptr);
  mixer.PlayOneShot(id, second, 0.5f);
  mixer.Update(DT);
  // SetSettings takes the whole set, so starting from the current values leaves the other fields
  // as they are.
  AudioSourceSettings settings = mixer.GetSettings(id);
  settings.Volume = 0.4f;
  settings.Pitch = 2.0f;
  mixer.SetSettings(id, settings);
  mixer.Update(0.1f);
  const AudioVoiceInfo voice = mixer.GetVoices().at(0);
  // The scale given at the start stays and multiplies the new volume: 0.4 * 0.5 = 0.2.
  EXPECT_FLOAT_EQ(voice.Gain, 0.2f);
  // The new pitch applies to the running voice: 0.1 s * 2 = 0.2 s.
  EXPECT_NEAR(voice.Time, 0.2, 1e-6);
}

TEST_F(AudioMixerTest, StopSilencesTheClipAndEveryOneShot) {
  AudioSourceId id = Source(second);
  AudioSourceId other = Source(second);
  mixer.Play(id);
  mixer.PlayOneShot(id, blip);
  mixer.PlayOneShot(id, second);
  mixer.PlayOneShot(other, second);
  mixer.Update(DT);
  mixer.Update(0.3f);

  // The 0.2 s blip has already run out, so this ends the clip and the long one-shot together.
  mixer.Stop(id);
  EXPECT_FALSE(mixer.IsPlaying(id));
  EXPECT_DOUBLE_EQ(mixer.GetTime(id), 0.0);
  EXPECT_TRUE(mixer.IsPlaying(other));
  // What remains is the other source's one-shot.
  EXPECT_EQ(mixer.VoiceCount(), 1);

  mixer.Play(id);
  mixer.Update(DT);
  // Playing after a stop begins at the start again, not at the 0.3 s reached before.
  EXPECT_DOUBLE_EQ(mixer.GetTime(id), 0.0);
}

TEST_F(AudioMixerTest, LoopWrapsUntilTurnedOffThenEndsAfterTheCurrentPass) {
  AudioSourceSettings settings;
  settings.Loop = true;
  AudioSourceId id = Source(blip, settings);
  mixer.Play(id);
  mixer.Update(DT);
  Advance(mixer, 0.65);
  EXPECT_TRUE(mixer.IsPlaying(id));
  // 0.65 s is three passes of 0.2 s with 0.05 s left over.
  EXPECT_NEAR(mixer.GetTime(id), 0.05, 1e-6);
  mixer.Update(1.0f);  // a long frame wraps several passes at once
  // 1 s is exactly five passes, so the position comes back to 0.05.
  EXPECT_NEAR(mixer.GetTime(id), 0.05, 1e-6);

  settings.Loop = false;
  mixer.SetSettings(id, settings);
  // Turning Loop off does not cut the pass short: 0.05 + 0.14 = 0.19 s still plays, and one more
  // step reaches 0.2 and ends it.
  Advance(mixer, 0.14);
  EXPECT_TRUE(mixer.IsPlaying(id));
  Advance(mixer, 0.01);
  EXPECT_FALSE(mixer.IsPlaying(id));
}

TEST_F(AudioMixerTest, AssigningAnotherClipStopsOnlyTheOwnVoice) {
  AudioSourceId id = Source(second);
  mixer.Play(id);
  mixer.PlayOneShot(id, blip);
  mixer.SetClip(id, second);  // the same clip changes nothing
  EXPECT_EQ(mixer.VoiceCount(), 2);
  mixer.SetClip(id, blip);
  EXPECT_EQ(mixer.VoiceCount(), 1);
  EXPECT_TRUE(mixer.GetVoices()[0].OneShot);
}

TEST_F(AudioMixerTest, UnloadedClipKeepsItsTimingAndReloadsWhenPlayed) {
  testing::TempFolder temp;
  const auto file = temp.Path() / "creak.wav";
  testing::WriteWav(file, 1, 8000, testing::ToneSamples(0.3, 8000, 1));
  std::shared_ptr<AudioClip> creak = AudioClip::Load(file).Clip;
  ASSERT_TRUE(creak);
  creak->UnloadAudioData();

  AudioSourceId id = Source(creak);
  mixer.Play(id);
  // Play itself brings the samples back, so callers need not load an unloaded clip first.
  EXPECT_TRUE(creak->IsAudioDataLoaded());
  creak->UnloadAudioData();  // unloading while it plays does not cut it short
  EXPECT_NEAR(SecondsUntilSilent(mixer, id), 0.3, DT * 1.01);
}

TEST_F(AudioMixerTest, GainCombinesDistanceBlendVolumeAndMasterVolume) {
  AudioSourceSettings settings;
  settings.SpatialBlend = 1.0f;
  settings.Rolloff = AudioRolloff::Linear;
  settings.MinDistance = 1.0f;
  settings.MaxDistance = 21.0f;
  settings.Volume = 0.8f;
  AudioSourceId id = Source(second, settings);
  mixer.SetListener({0.0f, 0.0f, 0.0f}, kQuaternionIdentity);

  struct Case {
    Vector3 position;
    float master, expected;
  };
  // At z = 11 the fade is (21 - 11) / 20 = 0.5, so the gain is 0.8 * 0.5 = 0.4, and 0.2 at half
  // master volume. The case at y = 30 shows that distance is measured on every axis and is silent
  // past the maximum.
  for (const Case& c : {Case{{0, 0, 0.5f}, 1.0f, 0.8f}, Case{{0, 0, 11}, 1.0f, 0.4f}, Case{{0, 0, 11}, 0.5f, 0.2f},
                        Case{{0, 0, 21}, 1.0f, 0.0f}, Case{{0, 30, 0}, 1.0f, 0.0f}, Case{{11, 0, 0}, 0.0f, 0.0f},
                        Case{{0, 0, 0.5f}, 2.0f, 0.8f} /* master clamped to 1 */}) {
    mixer.SetPosition(id, c.position);
    mixer.SetMasterVolume(c.master);
    EXPECT_NEAR(mixer.GetGain(id), c.expected, 1e-6) << "z " << c.position.z << " master " << c.master;
  }

  // The listener moving counts the same as the source moving.
  mixer.SetMasterVolume(1.0f);
  mixer.SetPosition(id, {0, 0, 11});
  // The distance is now 1, which equals the minimum, so the source is back at its full 0.8.
  mixer.SetListener({0.0f, 0.0f, 10.0f}, kQuaternionIdentity);
  EXPECT_NEAR(mixer.GetGain(id), 0.8f, 1e-6);
}

TEST_F(AudioMixerTest, TwoDimensionalSourceIgnoresDistance) {
  AudioSourceSettings settings;  // spatial blend 0 by default
  settings.Rolloff = AudioRolloff::Linear;
  settings.MaxDistance = 5.0f;
  // Far beyond the maximum of 5, where a spatial source with this rolloff would be silent.
  settings.Position = {0, 0, 100};
  AudioSourceId id = Source(second, settings);
  mixer.SetMasterVolume(0.25f);
  EXPECT_FLOAT_EQ(mixer.GetGain(id), 0.25f);
  mixer.PlayOneShot(id, blip, 2.0f);
  // Master volume times scale, with the source volume at its default: 0.25 * 2 = 0.5.
  EXPECT_FLOAT_EQ(mixer.GetVoices().at(0).Gain, 0.5f);
}

TEST_F(AudioMixerTest, SettingsAreClampedToTheirRanges) {
  AudioSourceSettings wild;
  wild.Volume = 4.0f;
  wild.Pitch = -9.0f;
  wild.SpatialBlend = -1.0f;
  wild.MinDistance = -3.0f;
  wild.MaxDistance = -1.0f;
  AudioSourceId id = mixer.CreateSource(wild);
  const AudioSourceSettings got = mixer.GetSettings(id);
  EXPECT_FLOAT_EQ(got.Volume, 1.0f);
  // The limit keeps the sign, so a strongly negative pitch still plays backwards.
  EXPECT_FLOAT_EQ(got.Pitch, -3.0f);
  EXPECT_FLOAT_EQ(got.SpatialBlend, 0.0f);
  EXPECT_FLOAT_EQ(got.MinDistance, 0.0f);
  // Both distances are raised to zero, so neither is ever negative.
  EXPECT_FLOAT_EQ(got.MaxDistance, 0.0f);
}

TEST_F(AudioMixerTest, StaleHandlesAreIgnoredAfterTheSlotIsReused) {
  AudioSourceId old = Source(second);
  mixer.Play(old);
  mixer.DestroySource(old);
  EXPECT_FALSE(mixer.IsValid(old));
  EXPECT_EQ(mixer.VoiceCount(), 0);

  AudioSourceId reused = Source(blip);
  // The slot is used again but the handle differs, so code still holding the old one cannot reach
  // the new source.
  EXPECT_EQ(reused.Index, old.Index);
  EXPECT_NE(reused, old);
  mixer.Play(old);
  mixer.PlayOneShot(old, blip);
  // Neither call through the old handle started anything on the source that now has its slot.
  EXPECT_FALSE(mixer.IsPlaying(reused));
  mixer.Play(reused);
  mixer.Stop(old);
  EXPECT_TRUE(mixer.IsPlaying(reused));
  // A default handle refers to no source.
  EXPECT_FALSE(mixer.IsValid(AudioSourceId{}));
  EXPECT_EQ(mixer.SourceCount(), 1);
}

TEST_F(AudioMixerTest, TooManyOneShotsEndTheOldestFirst) {
  AudioSourceId id = Source(nullptr);
  auto first = ToneClip("first", 1.0);
  mixer.PlayOneShot(id, first);
  // Starts at 1 because the long clip above already takes one place; the limit is now met exactly.
  for (int i = 1; i < AudioMixer::MAX_ONE_SHOT_VOICES; ++i) mixer.PlayOneShot(id, blip);
  EXPECT_EQ(mixer.VoiceCount(), AudioMixer::MAX_ONE_SHOT_VOICES);
  EXPECT_EQ(mixer.GetVoices().front().Clip, first);
  mixer.PlayOneShot(id, blip);
  EXPECT_EQ(mixer.VoiceCount(), AudioMixer::MAX_ONE_SHOT_VOICES);
  // Voices are listed oldest first, so a different clip in front shows that the long one was
  // dropped to make room.
  EXPECT_NE(mixer.GetVoices().front().Clip, first);
}

TEST_F(AudioMixerTest, LogRecordsPlaysOneShotsAndStopsWithGameTimeOwnerAndClip) {
  AudioSourceId id = Source(second);
  AudioSourceId idle = Source(second);
  mixer.SetEventClock(1.5);
  mixer.Play(id);
  mixer.PlayOneShot(id, blip);
  mixer.SetEventClock(2.25);
  mixer.Stop(id);
  mixer.Stop(id);    // nothing left to silence: not logged
  mixer.Stop(idle);  // never played: not logged
  mixer.Play(idle);
  mixer.DestroySource(idle);  // destroying a playing source is a stop

  // The first Stop silences both the clip and the blip but logs one event, which names the
  // source's own clip.
  const std::vector<AudioEvent> events = mixer.DrainEvents();
  struct Expected {
    double time;
    const char* clip;
    const char* kind;
  };
  const Expected expected[] = {{1.5, "second", "play"}, {1.5, "blip", "oneshot"}, {2.25, "second", "stop"},
                               {2.25, "second", "play"}, {2.25, "second", "stop"}};
  // Stops here on a wrong count, because the loop uses the same index for both lists.
  ASSERT_EQ(events.size(), std::size(expected));
  for (size_t i = 0; i < events.size(); ++i) {
    EXPECT_DOUBLE_EQ(events[i].Time, expected[i].time) << i;
    EXPECT_EQ(events[i].Source, "house/radio") << i;
    EXPECT_EQ(events[i].Clip, expected[i].clip) << i;
    EXPECT_STREQ(AudioEventKindName(events[i].Kind), expected[i].kind) << i;
  }
  EXPECT_TRUE(mixer.DrainEvents().empty());
}

TEST_F(AudioMixerTest, LogKeepsTheNewestEntriesWhenNobodyDrainsIt) {
  AudioSourceId id = Source(nullptr);
  for (size_t i = 0; i < AudioLog::MAX_EVENTS + 10; ++i) {
    // Uses the loop index as the time, so the entries that survive can be told by their times.
    mixer.SetEventClock(static_cast<double>(i));
    mixer.PlayOneShot(id, blip);
  }
  EXPECT_EQ(mixer.GetLog().Dropped(), 10u);
  const std::vector<AudioEvent> events = mixer.DrainEvents();
  ASSERT_EQ(events.size(), AudioLog::MAX_EVENTS);
  // Entries 0 to 9 were dropped, so the oldest one left carries time 10.
  EXPECT_DOUBLE_EQ(events.front().Time, 10.0);
}

TEST_F(AudioMixerTest, PlayWithoutAClipDoesNothing) {
  AudioSourceId id = Source(nullptr);
  mixer.Play(id);
  mixer.PlayOneShot(id, nullptr);
  EXPECT_FALSE(mixer.IsPlaying(id));
  // A play with no clip leaves no trace in the log either.
  EXPECT_TRUE(mixer.DrainEvents().empty());
}

}  // namespace
}  // namespace engine
