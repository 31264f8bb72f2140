// The days of a game on the real player rig: the wake-up, each death and revival, and the restart
// when the last day is lost.
#include <gtest/gtest.h>

#include "engine/physics/character_controller.h"
#include "engine/render/post_effect.h"
#include "engine/scene/scene_manager.h"
#include "flow/hard_difficulty_handler.h"
#include "interaction/pick_item.h"
#include "interaction/right_hand.h"
#include "player/fps_controller_player.h"
#include "player/player_damage.h"
#include "player/player_state.h"
#include "tests/fixtures/interaction/hand_scene_world.h"

using hand_test::HandSceneWorld;
using hand_test::MAIN_CAMERA;
using hand_test::PLAYER;

namespace {

// Start builds the scene with the options a test chooses, which is why it is called by the test
// and not from SetUp. Bind then looks up the player's components, and has to run again whenever
// the scene is reloaded.
class PlayerDaysTest : public ::testing::Test {
 protected:
  void Start(hand_test::SceneOptions options = {}) {
    world = std::make_unique<HandSceneWorld>(options);
    Bind();
  }
  void Bind() {
    state = world->Find<PlayerState>(PLAYER);
    fps = world->Find<FPSControllerPlayer>(PLAYER);
    ASSERT_NE(state, nullptr);
    ASSERT_NE(fps, nullptr);
  }
  // Steps until the days panel shows; its text then.
  std::string NextPanel(double maxSeconds = 8.0) {
    // A panel still showing from an earlier day would meet this condition too, so tests let the
    // old one go before they ask for the next.
    EXPECT_GE(world->StepUntil([&] { return world->DaysPanelShown(); }, maxSeconds), 0.0) << "no panel";
    return world->DaysText();
  }
  // Steps until the panel has gone and the player is alive again.
  void WaitForRevival() {
    // Both halves are needed. Between a death and its panel no panel is shown, yet the controller
    // is still blocked, so the first half alone would be met too early.
    EXPECT_GE(world->StepUntil([&] { return !world->DaysPanelShown() && !fps->IsBlockFpsController(); }, 5.0), 0.0)
        << "no revival";
  }
  void Die() { world->Ask(R"({"cmd":"call","path":"Player","component":"PlayerState","method":"DiePlayer"})"); }

  std::unique_ptr<HandSceneWorld> world;
  // Plain pointers into the loaded scene, which owns the components. They are good only until that
  // scene is replaced.
  PlayerState* state = nullptr;
  FPSControllerPlayer* fps = nullptr;
};

}  // namespace

TEST_F(PlayerDaysTest, AThreeDayGameCountsDownFromTheWakeUpToTheRestart) {
  // In this mode the test has to close an advertisement after each death. The tests that keep the
  // default mode close none.
  Start({.adsMode = "fill"});
  // Waking up: the wake-up camera, no controls, no settings button, the player held still.
  world->Step(2);
  EXPECT_TRUE(world->ActiveSelf("Player/WakeUpCamera"));
  EXPECT_FALSE(world->ActiveSelf(MAIN_CAMERA));
  EXPECT_FALSE(world->ActiveSelf("Canvas/Controls"));
  EXPECT_FALSE(world->ActiveSelf("Canvas/SettingsButton"));
  EXPECT_TRUE(fps->IsBlockFpsController());

  // The panel waits for the wake-up animation (3 s) to end.
  const double started = world->GameTime();
  EXPECT_EQ(NextPanel(), "3 days left to escape");
  // The two frames stepped before the clock was read fit within the tolerance of 0.1 s.
  EXPECT_NEAR(world->GameTime() - started, 3.0, 0.1);
  EXPECT_EQ(world->Object("Player/WakeUpCamera"), nullptr) << "the wake-up rig goes with the wake-up";
  EXPECT_TRUE(world->ActiveSelf("Canvas/Controls"));
  EXPECT_TRUE(world->ActiveSelf("Canvas/SettingsButton"));
  WaitForRevival();
  EXPECT_TRUE(world->ActiveSelf(MAIN_CAMERA));
  // Lives count the days after the current one: 2 while the panel says three days are left, 1 at
  // two days, 0 on the last day.
  EXPECT_EQ(state->GetLives(), 2);

  struct Day {
    const char* panel;
    int livesAfter;
  };
  for (const Day& day : {Day{"2 days left to escape", 1}, Day{"Last day to escape", 0}}) {
    Die();
    EXPECT_TRUE(state->PlayerDiedState);
    EXPECT_FALSE(state->IsVisiblePlayer);
    EXPECT_TRUE(fps->IsBlockFpsController());
    EXPECT_TRUE(world->ActiveSelf("Player/DeathCamera"));
    EXPECT_FALSE(world->ActiveSelf(MAIN_CAMERA));
    EXPECT_FALSE(world->ActiveSelf("Canvas/SettingsButton"));
    // The advertisement stands between the death and the panel, so it must be closed before
    // waiting for the text.
    ASSERT_TRUE(world->CloseAdWhenItShows()) << day.panel;
    EXPECT_EQ(NextPanel(), day.panel);
    WaitForRevival();
    EXPECT_EQ(state->GetLives(), day.livesAfter);
    EXPECT_FALSE(state->PlayerDiedState);
    EXPECT_TRUE(state->IsVisiblePlayer);
    EXPECT_TRUE(state->IsCanHide);
    EXPECT_FALSE(world->ActiveSelf("Player/DeathCamera"));
    EXPECT_TRUE(world->ActiveSelf(MAIN_CAMERA));
    EXPECT_TRUE(world->ActiveSelf("Canvas/SettingsButton"));
  }

  // The last day lost: the losing text, then the game scene again, behind an interstitial.
  const int oldPlayer = world->Object(PLAYER)->GetInstanceID();
  Die();
  ASSERT_TRUE(world->CloseAdWhenItShows());
  EXPECT_EQ(NextPanel(), "You lose");
  // No revival follows the losing text. The next thing to wait for is the scene load, with the
  // controller blocked all the while.
  EXPECT_GE(world->StepUntil([&] { return world->Runtime().Scenes().IsLoading(); }, 4.0), 0.0);
  EXPECT_TRUE(fps->IsBlockFpsController());
  ASSERT_TRUE(world->CloseAdWhenItShows()) << "the restart shows an interstitial";
  // The new player has the same path as the old one, so only the instance ID tells them apart. The
  // null test covers frames in which no player is found.
  ASSERT_GE(world->StepUntil([&] {
    engine::SceneObject* player = world->Object(PLAYER);
    return player && player->GetInstanceID() != oldPlayer;
  }, 5.0), 0.0);
  // state and fps still point into the scene that was replaced, so they are looked up again before
  // further use.
  Bind();
  EXPECT_EQ(NextPanel(), "3 days left to escape");
}

TEST_F(PlayerDaysTest, ARevivalPutsThePlayerBackAtTheStartStandingWithTheHeldItemLeftWhereThePlayerDied) {
  Start();
  world->WaitForDayOne();
  const engine::Vector3 start = world->Object(PLAYER)->GetTransform().Position();
  PickItem* key = world->Find<PickItem>("Lanes/StashA/KeyA");
  world->PlacePlayer(-3, 0);
  world->Ask(R"({"cmd":"click","path":"Canvas/Controls/HandControl/HandButton"})");
  ASSERT_TRUE(key->IsHandled);
  // The player dies away from both the start and the key's stash, so the positions checked later
  // can't match by accident.
  world->PlacePlayer(10, 10);
  fps->Crounch();
  ASSERT_TRUE(fps->CrounchState());

  Die();
  EXPECT_FALSE(key->IsHandled);
  EXPECT_EQ(world->Find<RightHand>(hand_test::HAND)->GetCurrentItem(), nullptr);
  EXPECT_EQ(NextPanel(), "2 days left to escape");
  WaitForRevival();

  const engine::Vector3 revived = world->Object(PLAYER)->GetTransform().Position();
  EXPECT_NEAR(revived.x, start.x, 1e-3f);
  EXPECT_NEAR(revived.z, start.z, 1e-3f);
  EXPECT_FALSE(fps->CrounchState());
  // Standing up means the capsule has its full height again, not just that the crouch flag is
  // cleared.
  EXPECT_FLOAT_EQ(world->Find<engine::CharacterController>(PLAYER)->GetHeight(), fps->_heightNormal);
  // The key fell where the player died and stays there.
  world->StepSeconds(1.0);
  const engine::Vector3 keyAt = key->GetTransform().Position();
  EXPECT_NEAR(keyAt.x, 10.0f, 1.0f);
  EXPECT_NEAR(keyAt.z, 10.0f, 1.0f);
  EXPECT_FALSE(key->IsHandled);
}

TEST_F(PlayerDaysTest, OnHardEveryRevivalAfterADeathEntersOrDeepensTheInjuredState) {
  Start({.difficulty = 3});
  world->WaitForDayOne();
  HardDifficultyHandler* hard = state->GetHardDifficultyHandler();
  ASSERT_NE(hard, nullptr);
  auto* bob = world->Find<PlayerDamage>(PLAYER);
  auto* vignette = world->Find<engine::PostEffect>(MAIN_CAMERA);
  // Read before any injury, because the deepened state is checked as a multiple of this value.
  const float softness = vignette->vignetteSoftness;
  // The revival that ends the wake-up does not injure.
  EXPECT_FALSE(bob->IsEnabled());
  EXPECT_FALSE(vignette->IsEnabled());
  EXPECT_FLOAT_EQ(fps->_deceleration, 0.0f);

  Die();
  NextPanel();
  WaitForRevival();
  EXPECT_TRUE(bob->IsEnabled());
  EXPECT_TRUE(vignette->IsEnabled());
  EXPECT_TRUE(world->Find<engine::PostEffect>("Player/HideCamera")->IsEnabled());
  EXPECT_FLOAT_EQ(fps->_deceleration, 1.0f);
  // The first injury switches the effects on and leaves the softness as it was. Only the second
  // one, below, multiplies it by 1.5.
  EXPECT_FLOAT_EQ(vignette->vignetteSoftness, softness);

  Die();
  NextPanel();
  WaitForRevival();
  EXPECT_FLOAT_EQ(fps->_deceleration, 2.0f);
  EXPECT_FLOAT_EQ(vignette->vignetteSoftness, softness * 1.5f);
}

TEST_F(PlayerDaysTest, OnNormalThePlayerLosesTheInjuredStateParts) {
  Start({.difficulty = 2});
  world->WaitForDayOne();
  // Here the parts are absent, not merely disabled, so code that asks for the handler must expect
  // null. The death below shows that a revival works without it.
  EXPECT_EQ(state->GetHardDifficultyHandler(), nullptr);
  EXPECT_EQ(world->Find<PlayerDamage>(PLAYER), nullptr);
  EXPECT_EQ(world->Find<engine::PostEffect>(MAIN_CAMERA), nullptr);
  EXPECT_EQ(world->Find<HardDifficultyHandler>(PLAYER), nullptr);
  Die();
  NextPanel();
  WaitForRevival();
  EXPECT_FLOAT_EQ(fps->_deceleration, 0.0f);
}

TEST_F(PlayerDaysTest, ASecondKillWhileDeadRunsASecondSequenceThatTakesOneMoreDay) {
  Start();
  world->WaitForDayOne();
  Die();
  // Long enough for the first sequence to be under way, but still before its panel.
  world->StepSeconds(0.5);
  // Callers test PlayerDiedState before they kill; DiePlayer itself does not.
  ASSERT_TRUE(state->PlayerDiedState);
  Die();
  EXPECT_EQ(NextPanel(), "2 days left to escape");
  WaitForRevival();
  // The first sequence takes the lives from 2 to 1. The second takes them to 0 with no further
  // call to Die.
  EXPECT_EQ(state->GetLives(), 1);
  // The second sequence waits for its own advertisement, then revives the player once more.
  EXPECT_GE(world->StepUntil([&] { return state->GetLives() == 0; }, 15.0), 0.0);
  EXPECT_FALSE(state->PlayerDiedState);
  EXPECT_FALSE(fps->IsBlockFpsController());
}
