/*
 * Checks how an AudioClip is decoded from WAV and Ogg Vorbis files, what its load errors say, and
 * what survives when its samples are unloaded. The WAV tests write known samples to a temporary
 * folder, load them back and compare. Name, length and format belong to the clip for its whole
 * life, while the samples can be dropped and read again from the file. A clip made in code has no
 * file, so its samples cannot come back.
 */
#include "engine/audio/audio_clip.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/engine/audio/test_clips.h"

namespace engine {
namespace {

using testing::TempFolder;
using testing::ToneSamples;
using testing::WriteWav;

struct WavCase {
  int channels;
  int rate;
  double seconds;
};

TEST(AudioClipTest, DecodesWavOfAnyRateAndChannelCountWithNameAndLength) {
  TempFolder temp;
  for (const WavCase& c : {WavCase{1, 22050, 0.5}, WavCase{2, 44100, 0.25}, WavCase{1, 8000, 1.0},
                           WavCase{2, 11025, 0.1}}) {
    SCOPED_TRACE(std::to_string(c.channels) + " ch @ " + std::to_string(c.rate));
    // The file is named by rate alone, which works because no two cases share a rate.
    const auto file = temp.Path() / ("tone_" + std::to_string(c.rate) + ".wav");
    const std::vector<int16_t> samples = ToneSamples(c.seconds, c.rate, c.channels);
    WriteWav(file, c.channels, c.rate, samples);

    AudioClipLoadResult result = AudioClip::Load(file);
    ASSERT_TRUE(result.Ok()) << result.Error;
    const AudioClip& clip = *result.Clip;
    EXPECT_EQ(clip.GetName(), "tone_" + std::to_string(c.rate));
    EXPECT_EQ(clip.Channels(), c.channels);
    EXPECT_EQ(clip.Frequency(), c.rate);
    // The samples of all channels lie in one array, so frames are size / channels. 0.1 s at 11025
    // Hz would be 1102.5 frames, so the exact length is taken from the frames written, and the
    // next check allows one frame of rounding.
    EXPECT_NEAR(clip.Length(), static_cast<double>(samples.size() / c.channels) / c.rate, 1e-12);
    EXPECT_NEAR(clip.Length(), c.seconds, 1.0 / c.rate);
    // Stops the test on a size mismatch, because the std::equal below reads as many clip samples
    // as were written.
    ASSERT_EQ(clip.Samples().size(), samples.size());
    EXPECT_TRUE(std::equal(samples.begin(), samples.end(), clip.Samples().begin()));
  }
}

TEST(AudioClipTest, DecodesOggVorbis) {
  // The path is relative, so the tests have to run from the folder that contains tests/.
  AudioClipLoadResult result = AudioClip::Load("tests/fixtures/audio/tone_stereo.ogg");
  ASSERT_TRUE(result.Ok()) << result.Error;
  EXPECT_EQ(result.Clip->GetName(), "tone_stereo");
  EXPECT_EQ(result.Clip->Channels(), 2);
  EXPECT_EQ(result.Clip->Frequency(), 22050);
  EXPECT_NEAR(result.Clip->Length(), 0.25, 0.001);
}

TEST(AudioClipTest, LoadErrorsNameTheFileAndTheReason) {
  TempFolder temp;
  const auto garbage = temp.Path() / "not_sound.wav";
  std::ofstream(garbage) << "this is not a sound file at all, just text";
  const auto surround = temp.Path() / "surround.wav";
  // 300 samples over 3 channels make 100 whole frames, which leaves the channel count as the
  // reason to refuse the file.
  WriteWav(surround, 3, 8000, std::vector<int16_t>(300, 0));
  const auto missing = temp.Path() / "missing.wav";

  struct ErrorCase {
    std::filesystem::path file;
    std::string reason;
  };
  for (const ErrorCase& c : {ErrorCase{garbage, "cannot decode"}, ErrorCase{surround, "3 channels"},
                             ErrorCase{missing, "not found"}}) {
    AudioClipLoadResult result = AudioClip::Load(c.file);
    EXPECT_FALSE(result.Ok());
    EXPECT_NE(result.Error.find(c.file.string()), std::string::npos) << result.Error;
    EXPECT_NE(result.Error.find(c.reason), std::string::npos) << result.Error;
  }
}

TEST(AudioClipTest, UnloadKeepsLengthAndFormatAndReloadRestoresTheSamples) {
  TempFolder temp;
  const auto file = temp.Path() / "step.wav";
  const std::vector<int16_t> samples = ToneSamples(0.75, 16000, 2);
  WriteWav(file, 2, 16000, samples);
  std::shared_ptr<AudioClip> clip = AudioClip::Load(file).Clip;
  ASSERT_TRUE(clip);
  const uint64_t version = clip->DataVersion();

  clip->UnloadAudioData();
  EXPECT_FALSE(clip->IsAudioDataLoaded());
  EXPECT_TRUE(clip->Samples().empty());
  EXPECT_NEAR(clip->Length(), 0.75, 1e-9);
  // 0.75 s * 16000 Hz = 12000 frames, although the stereo clip holds 24000 samples.
  EXPECT_EQ(clip->FrameCount(), 12000);
  EXPECT_EQ(clip->Channels(), 2);
  EXPECT_EQ(clip->Frequency(), 16000);

  ASSERT_TRUE(clip->LoadAudioData());
  EXPECT_TRUE(clip->IsAudioDataLoaded());
  // A reload gives the data a new version, so code that noted the old one can tell that the
  // samples were replaced.
  EXPECT_NE(clip->DataVersion(), version);
  EXPECT_TRUE(std::equal(samples.begin(), samples.end(), clip->Samples().begin()));
}

TEST(AudioClipTest, ReloadRefusesAFileThatChangedFormat) {
  TempFolder temp;
  const auto file = temp.Path() / "swap.wav";
  WriteWav(file, 1, 8000, ToneSamples(0.5, 8000, 1));
  std::shared_ptr<AudioClip> clip = AudioClip::Load(file).Clip;
  ASSERT_TRUE(clip);
  clip->UnloadAudioData();
  // Same path, rate and duration, but stereo now: only the channel count differs from what the
  // clip remembers.
  WriteWav(file, 2, 8000, ToneSamples(0.5, 8000, 2));

  EXPECT_FALSE(clip->LoadAudioData());
  EXPECT_FALSE(clip->IsAudioDataLoaded());
  // The failed reload leaves the clip unloaded but with its old length, so timing based on it
  // still holds.
  EXPECT_NEAR(clip->Length(), 0.5, 1e-9);
}

TEST(AudioClipTest, ClipMadeInCodeHasLengthFromFramesAndRate) {
  auto clip = AudioClip::Create("beep", 2, 8000, std::vector<int16_t>(8000, 0));  // 4000 stereo frames
  EXPECT_EQ(clip->FrameCount(), 4000);
  EXPECT_NEAR(clip->Length(), 0.5, 1e-12);
  clip->UnloadAudioData();
  // There is no file to read from, so the unload is final; only the length remains.
  EXPECT_FALSE(clip->LoadAudioData());
  EXPECT_NEAR(clip->Length(), 0.5, 1e-12);
}

}  // namespace
}  // namespace engine
