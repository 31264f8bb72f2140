// The panel between days on the real game canvas: its texts, the death timeline with and without
// an advertisement, and the reset of the old-woman enemy.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "flow/game_over_handler.h"
#include "player/fps_controller_player.h"
#include "player/player_state.h"
#include "tests/fixtures/interaction/hand_scene_world.h"
#include "tests/fixtures/interaction/velka_stand_in.h"

using hand_test::HandSceneWorld;
using hand_test::PLAYER;

namespace {

constexpr const char* LOADING_PANEL = "LoadingCanvas/LoaderPanelBeetweenScens-Progres";
constexpr double FRAME = HandSceneWorld::FRAME;

class GameOverTest : public ::testing::Test {
 protected:
  void Start(hand_test::SceneOptions options = {}) {
    world = std::make_unique<HandSceneWorld>(options);
    world->WaitForDayOne();
    handler = world->Find<GameOverHandler>("Canvas/DaysPanel");
    state = world->Find<PlayerState>(PLAYER);
    fps = world->Find<FPSControllerPlayer>(PLAYER);
    ASSERT_NE(handler, nullptr);
  }
  bool Alive() { return !fps->IsBlockFpsController() && !state->PlayerDiedState; }
  // Game seconds from `from` until the condition holds (at most maxSeconds more), or -1.
  template <class Condition>
  double SecondsUntil(double from, Condition condition, double maxSeconds) {
    if (world->StepUntil(condition, maxSeconds) < 0.0) return -1.0;
    return world->GameTime() - from;
  }

  std::unique_ptr<HandSceneWorld> world;
  GameOverHandler* handler = nullptr;
  PlayerState* state = nullptr;
  FPSControllerPlayer* fps = nullptr;
};

}  // namespace

TEST_F(GameOverTest, ThePanelTellsTheDaysLeftTheLastDayOrTheLoss) {
  Start();
  struct Case {
    int lives;
    const char* text;
  };
  for (const Case& c : {Case{5, "5 days left to escape"}, Case{2, "2 days left to escape"}, Case{1, "Last day to escape"},
                        Case{0, "You lose"}, Case{-3, "You lose"}}) {
    EXPECT_EQ(GameOverHandler::StatusText(c.lives), c.text) << c.lives;
  }
  // ShowPanel(3, true) shows the text at once and revives 3 s later, without an advertisement.
  const int livesBefore = state->GetLives();
  const double shown = world->GameTime();
  handler->ShowPanel(3, true);
  EXPECT_TRUE(world->DaysPanelShown());
  EXPECT_EQ(world->DaysText(), "3 days left to escape");
  EXPECT_FALSE(world->ActiveSelf(LOADING_PANEL));
  double revived = SecondsUntil(shown, [&] { return !world->DaysPanelShown(); }, 4.0);
  EXPECT_NEAR(revived, 3.0, FRAME + 1e-6);
  EXPECT_EQ(state->GetLives(), livesBefore - 1);
}

TEST_F(GameOverTest, TheDeathTimelineHoldsWithinAFrame) {
  Start({.adsMode = "fill"});
  const double died = world->GameTime();
  state->DiePlayer();
  // 4 s: the loading panel covers the screen and the interstitial is asked for.
  double covered = SecondsUntil(died, [&] { return world->ActiveSelf(LOADING_PANEL); }, 5.0);
  EXPECT_NEAR(covered, 4.0, FRAME + 1e-6);
  EXPECT_FALSE(world->DaysPanelShown());
  // The advertisement: the days panel waits for it to be closed.
  ASSERT_TRUE(world->CloseAdWhenItShows());
  const double closed = world->GameTime();
  EXPECT_FALSE(world->DaysPanelShown());
  double panel = SecondsUntil(closed, [&] { return world->DaysPanelShown(); }, 2.0);
  EXPECT_GE(panel, 0.2 - 1e-6);
  EXPECT_LE(panel, 0.4 + FRAME + 1e-6);
  EXPECT_FALSE(world->ActiveSelf(LOADING_PANEL));
  EXPECT_EQ(world->DaysText(), "2 days left to escape");
  EXPECT_FALSE(Alive());
  // 3 s later: the revival, and the panel goes.
  const double panelShown = world->GameTime();
  double revival = SecondsUntil(panelShown, [&] { return Alive(); }, 4.0);
  EXPECT_NEAR(revival, 3.0, FRAME + 1e-6);
  EXPECT_FALSE(world->DaysPanelShown());
}

TEST_F(GameOverTest, AnInterstitialThatFailsToLoadStillLeadsToThePanelAndTheRevival) {
  Start({.adsMode = "fail"});
  const double died = world->GameTime();
  state->DiePlayer();
  double panel = SecondsUntil(died, [&] { return world->DaysPanelShown(); }, 6.0);
  EXPECT_NEAR(panel, 4.0, FRAME + 1e-6);
  EXPECT_FALSE(world->ActiveSelf(LOADING_PANEL));
  EXPECT_EQ(world->DaysText(), "2 days left to escape");
  double revival = SecondsUntil(died, [&] { return Alive(); }, 4.0);
  EXPECT_NEAR(revival, 7.0, FRAME + 1e-6);
  EXPECT_EQ(state->GetLives(), 1);
}

TEST_F(GameOverTest, TheEnemyIsResetAfterADeathOnlyNotAfterTheWakeUp) {
  Start();
  // A second panel handler of the same canvas, wired to a stand-in of the enemy.
  engine::Engine& engine = world->Engine();
  engine::SceneObject* velka = engine.CreateObject("Velka");
  auto* standIn = velka->AddComponent<VelkaStandIn>();
  engine::SceneObject* holder = engine.CreateObject("SecondHandler");
  holder->SetActive(false);
  auto* second = holder->AddComponent<GameOverHandler>();
  second->_panelGameOver = world->Object(hand_test::DAYS_PANEL);
  second->_txtMessageStatus = world->Find<engine::Text>("Canvas/DaysPanel/Panel/Status");
  second->_panelSceneController = world->Object("LoadingCanvas");
  second->_player = world->Object(PLAYER);
  second->VelkaGO = velka;
  holder->SetActive(true);

  second->ShowPanel(2, true);
  world->StepSeconds(3.5);
  EXPECT_EQ(standIn->RespawnCount, 0);
  second->ShowPanel(1, false);
  EXPECT_GE(world->StepUntil([&] { return world->DaysPanelShown(); }, 1.0), 0.0);
  EXPECT_EQ(standIn->RespawnCount, 1);
  EXPECT_EQ(world->DaysText(), "Last day to escape");
}
