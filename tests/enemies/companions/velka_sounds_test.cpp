// Her footsteps and shouts: a random clip that never repeats twice in a row, and nothing at all
// from a list too short to pick from.
#include <gtest/gtest.h>

#include <set>

#include "engine/audio/audio_clip.h"
#include "tests/enemies/companions/velka_world.h"

using velka_world::Parts;
using velka_world::VelkaWorld;

namespace {

// Silent clips named step0, step1 and so on. The names have to differ because Played reports names
// only.
std::vector<std::shared_ptr<engine::AudioClip>> Clips(int count) {
  std::vector<std::shared_ptr<engine::AudioClip>> clips;
  for (int i = 0; i < count; ++i) {
    clips.push_back(engine::AudioClip::Create("step" + std::to_string(i), 1, 22050, std::vector<int16_t>(2205, 0)));
  }
  return clips;
}

TEST(VelkaSounds, AFootstepNeverRepeatsTheClipJustHeard) {
  VelkaWorld world;
  Velka& velka = world.Build(Parts{});
  velka._footstepSounds = Clips(3);
  // Drops whatever was played while she was built, so the count of one below covers the footstep
  // alone.
  world.Played();
  std::string last;
  std::set<std::string> heard;
  for (int i = 0; i < 40; ++i) {
    // Read before the call, because playing a clip reorders the list.
    const std::string atZero = velka._footstepSounds[0]->GetName();
    velka.PlayFootStepAudio();
    const std::vector<std::string> played = world.Played();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_NE(played[0], atZero) << "place 0 is never picked";
    EXPECT_NE(played[0], last);
    EXPECT_EQ(velka._footstepSounds[0]->GetName(), played[0]) << "the clip just heard moves to place 0";
    last = played[0];
    heard.insert(played[0]);
  }
  // step0 starts at place 0, where it cannot be picked, so hearing all three proves that it was
  // moved to another place and not lost.
  EXPECT_EQ(heard.size(), 3u);
}

TEST(VelkaSounds, AListTooShortToPickFromPlaysNothing) {
  // Place 0 is never picked, so a list of one clip leaves as little choice as an empty one.
  for (int count : {0, 1}) {
    SCOPED_TRACE(std::to_string(count) + " footstep clips");
    VelkaWorld world;
    Velka& velka = world.Build(Parts{});
    velka._footstepSounds = Clips(count);
    world.Played();
    velka.PlayFootStepAudio();
    EXPECT_TRUE(world.Played().empty());
  }

  // A look-around without shouts still takes its turn in the shout alternation.
  VelkaWorld world;
  Velka& velka = world.Build(Parts{});
  velka._audioAlarm.clear();
  velka.TimeAlarmPatrol = 0.5f;
  world.Played();
  velka.AlarmPlayerToPosition(world.VelkaObject->GetTransform().Position());
  velka.PatrolTerritory();
  EXPECT_TRUE(world.Played().empty());
  // With no clip to hear, the changed range is the sign that the look-around began.
  EXPECT_FLOAT_EQ(world.Voice->MaxDistance, Velka::ALARM_AUDIO_DISTANCE);
  // These frames have to outlast the 0.5 set in TimeAlarmPatrol above.
  world.Step(40);
  EXPECT_FLOAT_EQ(world.Voice->MaxDistance, velka._maxDistanceAudioDefault) << "the look-around ended";
}

}  // namespace
