/*
 * Checks that the clip cache reduces different spellings of an asset path to one key, decodes a
 * file once and shares the result, and does not remember failures. Most tests use a temporary
 * folder as the assets root and write short WAV files into it. The last one runs over the real
 * assets folder and holds its sounds to a common format.
 */
#include "engine/audio/audio_clip_cache.h"

#include <gtest/gtest.h>

#include "tests/engine/audio/test_clips.h"

namespace engine {
namespace {

using testing::TempFolder;

TEST(AudioClipCacheTest, AssetPathWithOrWithoutAssetsPrefixNamesTheSameClip) {
  struct Case {
    const char* path;
    const char* key;  // empty: refused
  };
  // A "." segment is dropped, but a ".." segment is refused even where the path would stay inside
  // the root, as in audio/sub/../click.wav. A bare "assets" names no file and is refused too.
  for (const Case& c : {Case{"audio/click.wav", "audio/click.wav"}, Case{"assets/audio/click.wav", "audio/click.wav"},
                        Case{"audio/./click.wav", "audio/click.wav"}, Case{"audio/sub/../click.wav", ""}, Case{"../secret.wav", ""},
                        Case{"audio/../../secret.wav", ""}, Case{"/etc/passwd", ""}, Case{"", ""},
                        Case{"assets", ""}}) {
    EXPECT_EQ(AudioClipCache::NormalizeAssetPath(c.path), c.key) << c.path;
  }
}

TEST(AudioClipCacheTest, DecodesOnceAndSharesTheClip) {
  TempFolder temp;
  std::filesystem::create_directories(temp.Path() / "audio");
  testing::WriteWav(temp.Path() / "audio" / "click.wav", 1, 8000, testing::ToneSamples(0.1, 8000, 1));
  AudioClipCache cache(temp.Path());

  AudioClipLoadResult first = cache.Load("audio/click.wav");
  ASSERT_TRUE(first.Ok()) << first.Error;
  EXPECT_EQ(first.Clip->GetName(), "click");
  AudioClipLoadResult second = cache.Load("assets/audio/click.wav");
  // Compares the pointers, not the contents: both spellings must give the very same clip.
  EXPECT_EQ(second.Clip, first.Clip);
  EXPECT_EQ(cache.Find("audio/click.wav"), first.Clip);
  EXPECT_EQ(cache.Count(), 1u);
}

TEST(AudioClipCacheTest, FailuresAreReportedAndNotCached) {
  TempFolder temp;
  AudioClipCache cache(temp.Path());

  AudioClipLoadResult refused = cache.Load("../outside.wav");
  EXPECT_FALSE(refused.Ok());
  EXPECT_NE(refused.Error.find("../outside.wav"), std::string::npos) << refused.Error;

  AudioClipLoadResult missing = cache.Load("audio/late.wav");
  EXPECT_FALSE(missing.Ok());
  EXPECT_NE(missing.Error.find("late.wav"), std::string::npos) << missing.Error;
  EXPECT_EQ(cache.Find("audio/late.wav"), nullptr);

  // The file appears only after the first load failed, so the load below can succeed only if that
  // failure was not kept.
  std::filesystem::create_directories(temp.Path() / "audio");
  testing::WriteWav(temp.Path() / "audio" / "late.wav", 1, 8000, testing::ToneSamples(0.1, 8000, 1));
  EXPECT_TRUE(cache.Load("audio/late.wav").Ok());
}

TEST(AudioClipCacheTest, ShippedSoundAssetsAllDecodeAsSmallMonoClips) {
  AudioClipCache cache(VELKA_SOURCE_DIR "/assets");
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(cache.AssetsRoot() / "audio")) {
    if (entry.path().extension() != ".wav") continue;
    ++count;
    const std::string path = "audio/" + entry.path().filename().string();
    AudioClipLoadResult result = cache.Load(path);
    ASSERT_TRUE(result.Ok()) << result.Error;
    EXPECT_EQ(result.Clip->Channels(), 1) << path;
    EXPECT_EQ(result.Clip->Frequency(), 22050) << path;
    EXPECT_GT(result.Clip->Length(), 0.02) << path;
    EXPECT_LT(result.Clip->Length(), 12.0) << path;
  }
  // Without a lower bound the test would pass on a folder with no WAV files, having checked
  // nothing.
  EXPECT_GE(count, 40);
}

}  // namespace
}  // namespace engine
