/*
 * Checks the AudioSource and AudioListener components inside a running engine, with an AudioSystem
 * whose output is silent. Tests build scene objects, step the world frame by frame, and then look
 * at the mixer, its event log and the text log to see what would have been heard. Component fields
 * are plain data that reach the mixer when a frame is stepped, so most checks follow a Step. The
 * last test goes through the component registry instead, reading and writing fields as a scene
 * file would.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/register.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "tests/engine/audio/test_clips.h"
#include "tests/support/test_world.h"

namespace engine {
namespace {

using testing::ToneClip;

// Gives each test its own world with a silent audio system, two short clips, and helpers to make
// sources and listeners. Log lines go to a buffer that tests can drain and search.
class AudioComponentsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterAudioComponents(ComponentRegistry::Instance());
    audio = world.Engine().AddSystem(
        std::make_unique<AudioSystem>(world.Engine(), AudioOutput::Silent, VELKA_SOURCE_DIR "/assets"));
    // Keeps expected warnings off the console. The drain that follows discards lines left from
    // earlier tests or from the setup, so a test finds only its own.
    SetLogToStderr(false);
    DrainLogBuffer();
  }
  // The listener volume and the log target are global, not part of the world, so a value left
  // behind would leak into the next test.
  void TearDown() override {
    AudioListener::SetVolume(1.0f);
    SetLogToStderr(true);
  }

  // A source on a new object that is built inactive, so designer fields are set before it goes live.
  AudioSource* MakeSource(const std::string& name, std::shared_ptr<AudioClip> clip, bool activate = true,
                          SceneObject* parent = nullptr) {
    SceneObject* object = world.Engine().CreateObject(name, parent);
    object->SetActive(false);
    auto* source = object->AddComponent<AudioSource>();
    // The clip has to be in place before the object goes live, because a source with PlayOnAwake
    // starts at that moment.
    source->Clip = std::move(clip);
    // With activate false the caller can set more fields first and must then activate the object
    // itself.
    if (activate) object->SetActive(true);
    return source;
  }
  AudioListener* MakeListener(const std::string& name, const Vector3& position) {
    SceneObject* object = world.Engine().CreateObject(name);
    object->GetTransform().SetPosition(position);
    return object->AddComponent<AudioListener>();
  }
  // Draining empties the log, so each call returns only what happened since the one before.
  std::vector<AudioEvent> Events() { return audio->Mixer().DrainEvents(); }

  testing_support::TestWorld world;  // 1/60 s frames
  // Not owned: the world's engine holds the system.
  AudioSystem* audio = nullptr;
  // Half a second is 30 of the world's frames, and the tick's 0.1 s is 6.
  std::shared_ptr<AudioClip> halfSecond = ToneClip("half_second", 0.5);
  std::shared_ptr<AudioClip> tick = ToneClip("tick", 0.1);
};

TEST_F(AudioComponentsTest, PlayOnAwakePlaysEachTimeTheSourceBecomesLive) {
  MakeListener("camera", {0, 0, 0});
  AudioSource* radio = MakeSource("radio", halfSecond);
  EXPECT_TRUE(radio->IsPlaying());
  radio->SetEnabled(false);
  EXPECT_FALSE(radio->IsPlaying());
  radio->SetEnabled(true);
  EXPECT_TRUE(radio->IsPlaying());

  AudioSource* quiet = MakeSource("quiet", halfSecond, false);
  // Cleared while the object is still inactive; once it is live, the clip would already have
  // started.
  quiet->PlayOnAwake = false;
  quiet->GetSceneObject().SetActive(true);
  EXPECT_FALSE(quiet->IsPlaying());

  const std::vector<AudioEvent> events = Events();
  // Play, stop and play again from the radio. The quiet source adds nothing.
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].Kind, AudioEventKind::Play);
  EXPECT_EQ(events[1].Kind, AudioEventKind::Stop);
  EXPECT_EQ(events[2].Kind, AudioEventKind::Play);
  for (const AudioEvent& e : events) {
    EXPECT_EQ(e.Source, "radio");
    EXPECT_EQ(e.Clip, "half_second");
  }
}

TEST_F(AudioComponentsTest, SourceFallsSilentWhenDisabledDeactivatedOrDestroyed) {
  MakeListener("camera", {0, 0, 0});
  struct Case {
    const char* name;
    // Takes the source and its parent, so that a case can act on either of them.
    std::function<void(AudioSource&, SceneObject& parent)> silence;
  };
  const Case cases[] = {
      {"disabled", [](AudioSource& s, SceneObject&) { s.SetEnabled(false); }},
      {"object deactivated", [](AudioSource& s, SceneObject&) { s.GetSceneObject().SetActive(false); }},
      {"parent deactivated", [](AudioSource&, SceneObject& parent) { parent.SetActive(false); }},
      {"object destroyed", [this](AudioSource& s, SceneObject&) { world.Engine().Destroy(&s.GetSceneObject()); }},
      {"parent destroyed", [this](AudioSource&, SceneObject& parent) { world.Engine().Destroy(&parent); }},
      {"component destroyed", [this](AudioSource& s, SceneObject&) { world.Engine().Destroy(&s); }},
  };
  for (const Case& c : cases) {
    SceneObject* parent = world.Engine().CreateObject(std::string("room_") + c.name);
    AudioSource* source = MakeSource("radio", halfSecond, true, parent);
    // A looping clip never ends by itself, so the silence checked below must come from the case's
    // own action.
    source->Loop = true;
    source->PlayOneShot(tick);
    world.Step();
    ASSERT_EQ(audio->Mixer().VoiceCount(), 2) << c.name;
    // Throws away the two start events, leaving only what the silencing logs.
    Events();

    c.silence(*source, *parent);
    world.Step();
    EXPECT_EQ(audio->Mixer().VoiceCount(), 0) << c.name;
    const std::vector<AudioEvent> events = Events();
    // Two voices end, the loop and the one-shot, but the source logs a single stop.
    ASSERT_EQ(events.size(), 1u) << c.name;
    EXPECT_EQ(events[0].Kind, AudioEventKind::Stop) << c.name;
    // The log names the full object path, and still does so when the object or its parent has been
    // destroyed.
    EXPECT_EQ(events[0].Source, std::string("room_") + c.name + "/radio") << c.name;
  }
  // Six cases made a source each, and the three that destroy something took theirs away.
  EXPECT_EQ(audio->Mixer().SourceCount(), 3);  // the disabled and deactivated ones still exist
}

TEST_F(AudioComponentsTest, PlaybackRunsOnRealTimeWhateverTheTimeScale) {
  MakeListener("camera", {0, 0, 0});
  for (float scale : {1.0f, 0.25f, 0.0f, 4.0f}) {
    Time::SetTimeScale(scale);
    world.Step();
    AudioSource* source = MakeSource("scaled", halfSecond);
    // The frame that starts the voice, then 0.5 s of 1/60 s frames.
    world.Step(30);
    // The first of the 30 frames only starts the voice, so 29 / 60 = 0.483 s have played. The next
    // frame reaches 0.5 s and ends it. The count is the same at scale 0, where game time stands
    // still.
    EXPECT_TRUE(source->IsPlaying()) << "time scale " << scale;
    world.Step();
    EXPECT_FALSE(source->IsPlaying()) << "time scale " << scale;
    world.Engine().Destroy(&source->GetSceneObject());
    world.Step();
  }
  // The time scale is global. The checks above are all EXPECTs, so this line is reached even when
  // one of them fails.
  Time::SetTimeScale(1.0f);
}

TEST_F(AudioComponentsTest, SoundFollowsItsObjectAndTheMostRecentlyEnabledListener) {
  SceneObject* room = world.Engine().CreateObject("room");
  // Made inactive, so that the distance settings are complete before the sound starts.
  AudioSource* source = MakeSource("clock", halfSecond, false, room);
  source->Loop = true;
  source->SpatialBlend = 1.0f;
  source->Rolloff = AudioRolloff::Linear;
  source->MinDistance = 0.0f;
  source->MaxDistance = 10.0f;
  source->GetTransform().SetLocalPosition({0, 0, 5});
  source->GetSceneObject().SetActive(true);
  const AudioSourceId id = source->GetMixerSource();

  // Nobody listens yet: the sound plays, but is not heard.
  world.Step();
  EXPECT_TRUE(source->IsPlaying());
  // Playing and being heard are separate: the voice runs on while its gain is zero.
  EXPECT_FLOAT_EQ(audio->Mixer().GetGain(id), 0.0f);
  bool warned = false;
  // Searches all the buffered lines, since others may have been logged as well.
  for (const std::string& line : DrainLogBuffer()) warned |= line.find("no active AudioListener") != std::string::npos;
  EXPECT_TRUE(warned);

  AudioListener* far = MakeListener("far", {0, 0, 0});
  world.Step();
  EXPECT_EQ(audio->ActiveListener(), far);
  // Linear fade from 0 to 10: the source is 5 away, so the gain is (10 - 5) / 10 = 0.5.
  EXPECT_NEAR(audio->Mixer().GetGain(id), 0.5f, 1e-5);

  AudioListener* near = MakeListener("near", {0, 0, 5});
  world.Step();
  EXPECT_EQ(audio->ActiveListener(), near);
  // This listener stands exactly at the source, so the distance is 0 and the gain full.
  EXPECT_NEAR(audio->Mixer().GetGain(id), 1.0f, 1e-5);

  near->GetSceneObject().SetActive(false);
  world.Step();
  // The older listener was never disabled, so it takes over again.
  EXPECT_EQ(audio->ActiveListener(), far);

  // Re-enabling the first listener makes it the latest again.
  far->SetEnabled(false);
  near->GetSceneObject().SetActive(true);
  // Comes after the other listener was reactivated, because the order of enabling decides which
  // one is heard.
  far->SetEnabled(true);
  world.Step();
  EXPECT_EQ(audio->ActiveListener(), far);

  room->GetTransform().SetPosition({0, 0, 3});  // the source is a child: now at z = 8
  world.Step();
  // The listener is at the origin, so the distance is 8 and the gain (10 - 8) / 10 = 0.2.
  EXPECT_NEAR(audio->Mixer().GetGain(id), 0.2f, 1e-5);
  EXPECT_EQ(audio->Mixer().GetSettings(id).Position, Vector3(0, 0, 8));
}

TEST_F(AudioComponentsTest, ListenerVolumeIsTheMasterVolume) {
  MakeListener("camera", {0, 0, 0});
  AudioSource* source = MakeSource("radio", halfSecond);
  source->Volume = 0.8f;
  struct Case {
    float set, expectedVolume;
  };
  // Values outside 0 to 1 are clamped when set, so 3 reads back as 1 and -1 as 0.
  for (const Case& c : {Case{0.5f, 0.5f}, Case{0.0f, 0.0f}, Case{3.0f, 1.0f}, Case{-1.0f, 0.0f}}) {
    AudioListener::SetVolume(c.set);
    EXPECT_FLOAT_EQ(AudioListener::GetVolume(), c.expectedVolume);
    world.Step();
    // The source's volume times the master volume: a setting of 0.5 gives 0.8 * 0.5 = 0.4.
    EXPECT_NEAR(audio->Mixer().GetGain(source->GetMixerSource()), 0.8f * c.expectedVolume, 1e-6);
  }
}

TEST_F(AudioComponentsTest, MutedOutputIsSilentAndKeepsTheVolumeTheGameSetsMeanwhile) {
  MakeListener("camera", {0, 0, 0});
  AudioSource* source = MakeSource("radio", halfSecond);
  AudioListener::SetVolume(0.5f);
  world.Step();
  // Muting is kept apart from the listener volume, so neither setting overwrites the other.
  audio->SetOutputMuted(true);
  world.Step();
  EXPECT_EQ(audio->Mixer().GetGain(source->GetMixerSource()), 0.0f);
  EXPECT_FLOAT_EQ(AudioListener::GetVolume(), 0.5f) << "muting is not the game's volume";
  // The game turns its volume up while muted: still silent, then heard at the new volume.
  AudioListener::SetVolume(0.8f);
  world.Step();
  EXPECT_EQ(audio->Mixer().GetGain(source->GetMixerSource()), 0.0f);
  audio->SetOutputMuted(false);
  world.Step();
  EXPECT_NEAR(audio->Mixer().GetGain(source->GetMixerSource()), 0.8f, 1e-6);
  AudioListener::SetVolume(1.0f);
}

TEST_F(AudioComponentsTest, FieldChangesReachThePlayingSoundByTheEndOfTheFrame) {
  MakeListener("camera", {0, 0, 0});
  AudioSource* source = MakeSource("radio", halfSecond);
  world.Step();
  source->Pitch = 2.0f;
  world.Step(6);
  // The voice started in the earlier step, so all six frames count, each at double speed: 6 * 2 /
  // 60 = 0.2 s into the clip.
  EXPECT_NEAR(source->GetTime(), 6 * 2.0 / 60.0, 1e-5);

  // A new clip stops the old one; Play then plays the new clip.
  source->Clip = tick;
  world.Step();
  // The swap is noticed during the step, and the new clip does not start by itself.
  EXPECT_FALSE(source->IsPlaying());
  source->Play();
  EXPECT_EQ(audio->Mixer().GetVoices().at(0).Clip, tick);
}

TEST_F(AudioComponentsTest, PlayWhileDisabledIsRefusedWithAWarning) {
  AudioSource* source = MakeSource("radio", halfSecond);
  // The source began to play when it was made. Stopping it first means that IsPlaying below
  // reflects only the refused calls.
  source->Stop();
  source->SetEnabled(false);
  // Drops earlier lines so that the count below covers just the two refusals.
  DrainLogBuffer();
  source->Play();
  source->PlayOneShot(tick);
  EXPECT_FALSE(source->IsPlaying());
  const std::vector<std::string> lines = DrainLogBuffer();
  // One warning for Play and one for PlayOneShot.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("radio"), std::string::npos) << lines[0];
}

TEST_F(AudioComponentsTest, AudioLogAnswersWithGameTimeObjectPathClipAndKind) {
  MakeListener("camera", {0, 0, 0});
  AudioSource* source = MakeSource("radio", nullptr, false);
  source->PlayOnAwake = false;
  source->GetSceneObject().SetActive(true);
  // 30 frames bring the game time to 0.5 s, the time expected in the event below.
  world.Step(30);
  source->PlayOneShot(tick);
  // Far longer than the 6 frames the tick needs to run out.
  world.Step(30);
  source->Stop();  // the tick has ended: nothing to stop, nothing logged
  const Value events = audio->DrainEventsAsValue();
  ASSERT_EQ(events.AsArray().size(), 1u);
  const Value& e = events.AsArray()[0];
  EXPECT_NEAR(e.Find("time")->AsNumber(), 30.0 / 60.0, 1e-6);  // the game time of the last frame run
  EXPECT_EQ(e.Find("source")->AsString(), "radio");
  EXPECT_EQ(e.Find("clip")->AsString(), "tick");
  EXPECT_EQ(e.Find("kind")->AsString(), "oneshot");
  EXPECT_TRUE(audio->DrainEventsAsValue().AsArray().empty());
}

// No AudioSystem is added to this world. Play, PlayOneShot, Stop and destroying the object must
// all still work, with the source never reporting that it plays.
TEST(AudioComponentsWithoutAudioTest, AnEngineWithoutAudioPlaysNothingQuietly) {
  testing_support::TestWorld world;
  SceneObject* object = world.Engine().CreateObject("radio");
  auto* source = object->AddComponent<AudioSource>();
  source->Clip = ToneClip("tone", 0.2);
  source->Play();
  source->PlayOneShot(source->Clip);
  world.Step();
  EXPECT_FALSE(source->IsPlaying());
  source->Stop();
  world.Engine().Destroy(object);
  world.Step();
}

// Reads designer fields the way the scene loader does.
class FakeFieldContext : public FieldContext {
 public:
  void ResolveObject(const std::string&, std::function<std::string(SceneObject*)>) override {}
  SceneObject* LoadTemplate(const std::string&) override { return nullptr; }
  // Accepts a path with or without the assets prefix and returns the full file path. A missing
  // file is recorded as an error and gives an empty path.
  std::string ResolveAssetPath(const std::string& path) override {
    const auto file = std::filesystem::path(VELKA_SOURCE_DIR "/assets") / AudioClipCache::NormalizeAssetPath(path);
    if (std::filesystem::exists(file)) return file.string();
    Error("missing asset '" + path + "'");
    return {};
  }
  void Error(const std::string& message) override { errors.push_back(message); }
  // Kept in order of arrival, so the test can match each message to the read that caused it.
  std::vector<std::string> errors;
};

TEST_F(AudioComponentsTest, RegisteredFieldsHaveTheirDefaultsAndReadSceneValues) {
  const ComponentTypeInfo* info = ComponentRegistry::Instance().Find("AudioSource");
  ASSERT_NE(info, nullptr);
  // Attached to no scene object, which is enough for calling the field functions directly.
  AudioSource defaults;
  struct Default {
    const char* field;
    Value value;
  };
  for (const Default& d : {Default{"clip", Value()}, Default{"volume", Value(1.0)}, Default{"pitch", Value(1.0)},
                           Default{"loop", Value(false)}, Default{"playOnAwake", Value(true)},
                           Default{"spatialBlend", Value(0.0)}, Default{"minDistance", Value(1.0)},
                           Default{"maxDistance", Value(500.0)}, Default{"rolloff", Value("Logarithmic")}}) {
    const FieldInfo* field = info->FindField(d.field);
    ASSERT_NE(field, nullptr) << d.field;
    EXPECT_TRUE(field->designer) << d.field;
    // A field's write turns the component's value into a Value; its read goes the other way and
    // reports whether the value was accepted.
    EXPECT_EQ(field->write(defaults), d.value) << d.field;
  }
  EXPECT_NE(info->FindMethod("Play"), nullptr);
  EXPECT_NE(info->FindMethod("Stop"), nullptr);
  EXPECT_NE(ComponentRegistry::Instance().Find("AudioListener"), nullptr);

  FakeFieldContext ctx;
  AudioSource source;
  ASSERT_TRUE(info->FindField("clip")->read(source, Value("audio/ui_click.wav"), ctx));
  ASSERT_TRUE(source.Clip);
  EXPECT_EQ(source.Clip->GetName(), "ui_click");
  // Writes back the path relative to the assets folder, not the full file path that the context
  // resolved.
  EXPECT_EQ(info->FindField("clip")->write(source), Value("audio/ui_click.wav"));
  AudioSource other;
  info->FindField("clip")->read(other, Value("assets/audio/ui_click.wav"), ctx);
  EXPECT_EQ(other.Clip, source.Clip);  // one decoded clip, shared through the system's cache

  struct RolloffCase {
    Value value;
    AudioRolloff expected;
  };
  // Names match whatever their case, and a number is accepted too, with 1 meaning Linear.
  for (const RolloffCase& c : {RolloffCase{Value("Linear"), AudioRolloff::Linear},
                               RolloffCase{Value("logarithmic"), AudioRolloff::Logarithmic},
                               RolloffCase{Value(1), AudioRolloff::Linear}}) {
    EXPECT_TRUE(info->FindField("rolloff")->read(source, c.value, ctx));
    EXPECT_EQ(source.Rolloff, c.expected);
  }
  // No error so far, so entries 0 and 1 below belong to the two bad reads that follow.
  EXPECT_TRUE(ctx.errors.empty());

  info->FindField("rolloff")->read(source, Value("sideways"), ctx);
  info->FindField("clip")->read(source, Value("audio/no_such_clip.wav"), ctx);
  ASSERT_EQ(ctx.errors.size(), 2u);
  EXPECT_NE(ctx.errors[0].find("sideways"), std::string::npos);
  EXPECT_NE(ctx.errors[1].find("no_such_clip"), std::string::npos);
  // Text in a number field is refused through the return value.
  EXPECT_FALSE(info->FindField("volume")->read(source, Value("loud"), ctx));
}

}  // namespace
}  // namespace engine
