// The hard difficulty's injured state on the player, and its removal on the other difficulties.
#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "engine/platform/asset_paths.h"
#include "engine/render/post_effect.h"
#include "flow/hard_difficulty_handler.h"
#include "player/fps_controller_player.h"
#include "tests/flow/difficulty/difficulty_test_world.h"

using difficulty_test::DifficultyWorld;

namespace {

// Stands in for the head bob of the player's state.
class HeadBob : public engine::Behaviour {};

// The player as its state finds it on creation — the head bob and both cameras' effects disabled,
// walking at 3 m/s — handed to the handler on the given difficulty.
struct InjurablePlayer {
  // The world member is already built when this body runs, so the difficulty set here replaces
  // whatever its construction left behind. It is set before the handler is added and Init is
  // called, so neither can see the value of an earlier test.
  explicit InjurablePlayer(int difficulty) {
    DataStatic::CurrentDifficulty = difficulty;
    engine::Engine& e = world.Engine();
    audio = e.AddSystem(std::make_unique<engine::AudioSystem>(e, engine::AudioOutput::Silent, engine::AssetPaths::Root()));
    player = e.CreateObject("Player");
    fps = player->AddComponent<FPSControllerPlayer>();
    fps->WalkSpeed = 3;
    fps->RunSpeed = 6;
    bob = player->AddComponent<HeadBob>();
    bob->SetEnabled(false);
    mainEffect = e.CreateObject("MainCamera", player)->AddComponent<engine::PostEffect>();
    mainEffect->SetEnabled(false);
    mainEffect->vignetteSoftness = 0.2f;
    hideEffect = e.CreateObject("HideCamera", player)->AddComponent<engine::PostEffect>();
    hideEffect->SetEnabled(false);
    hideEffect->vignetteSoftness = 0.2f;
    player->AddComponent<engine::AudioSource>()->PlayOnAwake = false;
    handler = player->AddComponent<HardDifficultyHandler>();
    world.World().Step();  // the controller's first frame sets its walking speed
    // Init comes after the step so that the handler meets a controller already walking at 3. Its
    // result is kept because it tells the outcome: the handler itself on hard, null on the other
    // difficulties.
    handed = handler->Init(bob, mainEffect, hideEffect, fps);
  }
  bool EffectsOn() const { return bob->IsEnabled() && mainEffect->IsEnabled() && hideEffect->IsEnabled(); }
  // This is not the negation of EffectsOn: with only some of the three enabled both return false,
  // so a half-switched state fails either check.
  bool EffectsOff() const { return !bob->IsEnabled() && !mainEffect->IsEnabled() && !hideEffect->IsEnabled(); }

  // The engine inside this world owns the objects and components that the raw pointers below refer
  // to; they are valid only while it lives and the component has not been removed.
  DifficultyWorld world;
  engine::AudioSystem* audio = nullptr;
  engine::SceneObject* player = nullptr;
  FPSControllerPlayer* fps = nullptr;
  HeadBob* bob = nullptr;
  engine::PostEffect* mainEffect = nullptr;
  engine::PostEffect* hideEffect = nullptr;
  HardDifficultyHandler* handler = nullptr;
  HardDifficultyHandler* handed = nullptr;
};

TEST(HardDifficulty, EachDamageSlowsByOneAndTheFirstSwitchesOnTheBobAndBothVignettes) {
  InjurablePlayer p(DataStatic::DifficultyHard);
  ASSERT_EQ(p.handed, p.handler);
  EXPECT_TRUE(p.EffectsOff());
  p.handler->OnDamageState();
  EXPECT_FLOAT_EQ(p.fps->GetSpeed(), 2.0f);
  EXPECT_TRUE(p.EffectsOn());
  // The first damage only switches the effects on and leaves the softness at 0.2. The later ones
  // raise it, to 0.3 and then 0.45, which is half as much again each time.
  EXPECT_FLOAT_EQ(p.mainEffect->vignetteSoftness, 0.2f);
  p.handler->OnDamageState();
  EXPECT_FLOAT_EQ(p.fps->GetSpeed(), 1.0f);
  EXPECT_FLOAT_EQ(p.mainEffect->vignetteSoftness, 0.3f);
  p.handler->OnDamageState();
  EXPECT_FLOAT_EQ(p.mainEffect->vignetteSoftness, 0.45f);
  EXPECT_FLOAT_EQ(p.hideEffect->vignetteSoftness, 0.2f) << "only the main camera's vignette softens";
}

TEST(HardDifficulty, TheMedicalBoxEndsTheInjuredStateWithItsSound) {
  InjurablePlayer p(DataStatic::DifficultyHard);
  p.handler->OnDamageState();
  p.handler->OnDamageState();
  // Events queued so far are thrown away, so the single event counted below can only come from the
  // medical box.
  p.audio->Mixer().DrainEvents();
  p.handler->OffDamageStateWithSound(engine::AudioClip::Create("medical_box", 1, 8000, std::vector<int16_t>(80, 0)));
  std::vector<engine::AudioEvent> events = p.audio->Mixer().DrainEvents();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].Clip, "medical_box");
  EXPECT_EQ(events[0].Kind, engine::AudioEventKind::OneShot);
  EXPECT_TRUE(p.EffectsOff());
  // Two damages had brought the speed down to 1. It returns to the full 3 in one go, not by one
  // step.
  EXPECT_FLOAT_EQ(p.fps->GetSpeed(), 3.0f);
  // The next death starts the injured state afresh.
  p.handler->OnDamageState();
  EXPECT_TRUE(p.EffectsOn());
  // The slowing starts again from 3, so one damage gives 3 - 1 = 2.
  EXPECT_FLOAT_EQ(p.fps->GetSpeed(), 2.0f);
}

TEST(HardDifficulty, OnTheOtherDifficultiesThePlayerLosesTheBobAndBothEffectsAndThenTheHandler) {
  for (int difficulty : {0, DataStatic::DifficultyGhost, DataStatic::DifficultyNormal}) {
    SCOPED_TRACE(difficulty);
    InjurablePlayer p(difficulty);
    EXPECT_EQ(p.handed, nullptr);
    // The Ref turns false once the component is destroyed, whereas the raw pointer in p would
    // dangle and could not be tested.
    engine::Ref<HardDifficultyHandler> handler = p.handler;
    p.world.World().Step();
    EXPECT_EQ(p.player->GetComponent<HeadBob>(), nullptr);
    EXPECT_TRUE(p.player->GetComponentsInChildren<engine::PostEffect>(true).empty());
    EXPECT_TRUE(handler) << "the handler stays for half a second";
    // Together with the single frame above this goes a little past the half second, so the check
    // does not depend on the exact frame of the removal.
    p.world.World().StepSeconds(0.55);
    EXPECT_FALSE(handler);
    EXPECT_NE(p.player->GetComponent<FPSControllerPlayer>(), nullptr);
  }
}

}  // namespace
