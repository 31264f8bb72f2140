// The way from the main menu to the game scene behind the loading panel, with the test-ad
// network's interstitial: loaded, still loading, slow, or failing.
#include <gtest/gtest.h>

#include "tests/flow/scenes/menu_run.h"

namespace {

using menu_test::MenuRun;
using menu_test::RunOptions;

constexpr double FRAME = 1.0 / 60.0;

class GameSceneLoadingTest : public ::testing::Test {
 protected:
  // A start with the consent answered, in the main menu.
  std::unique_ptr<MenuRun> StartInMenu(const std::string& adsMode) {
    menu_test::StorePrefs(prefs.Root(), {{"Ad", 0}});
    RunOptions options;
    options.ads = adsMode;
    auto run = std::make_unique<MenuRun>(prefs.Root(), options);
    EXPECT_GE(run->StepUntilScene("MainMenu", 3.0), 0.0);
    run->Step();
    return run;
  }
  static bool Showing(MenuRun& run) { return run.Ads().Find("showing")->AsBool(); }

  flow_test::TempFolder prefs;
};

TEST_F(GameSceneLoadingTest, LoadedAdIsShownAndTheGameSceneAppearsAFifthToTwoFifthsOfASecondAfterItCloses) {
  auto run = StartInMenu("fill");
  run->Step(120);  // the ad loads in 1.5 s
  EXPECT_GE(run->Logged("ads: interstitial loaded"), 0);
  EXPECT_EQ(run->Ads().Find("banners")->AsNumber(), 1.0);
  run->Click("Canvas/PlayButton");
  std::vector<std::string> seen;
  while (run->Percent() != "95" && seen.size() < 20) {
    seen.push_back(run->Percent());
    run->Step();
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"5", "35", "65"}));
  // The banner goes when the change starts.
  EXPECT_EQ(run->Ads().Find("banners")->AsNumber(), 0.0);
  double loadedAt = run->Time();
  while (!Showing(*run) && run->Time() - loadedAt < 2.0) run->Step();
  EXPECT_NEAR(run->Time() - loadedAt, 0.8 + 2 * FRAME, 0.05);
  // Never while it is open.
  while (!run->Ads().Find("closeButton")->AsBool()) {
    EXPECT_EQ(run->Scene(), "MainMenu");
    run->Step();
  }
  run->Cmd(R"({"cmd": "ads", "close": true})");
  double after = run->StepUntilScene("SampleScene", 2.0);
  EXPECT_GE(after, 0.2);
  EXPECT_LE(after, 0.4 + 2 * FRAME);
  run->Step();
  EXPECT_EQ(run->Percent(), "100");
  EXPECT_FALSE(run->Active(menu_test::PANEL));
}

TEST_F(GameSceneLoadingTest, AdStillLoadingHoldsNinetyNineUntilItArrives) {
  auto run = StartInMenu("fill");
  run->Click("Canvas/PlayButton");
  bool ninetyNine = false;
  while (!Showing(*run) && run->Time() < 10.0) {
    ninetyNine = ninetyNine || run->Percent() == "99";
    run->Step();
  }
  EXPECT_TRUE(ninetyNine);
  EXPECT_TRUE(Showing(*run));
  EXPECT_EQ(run->Scene(), "MainMenu");
}

TEST_F(GameSceneLoadingTest, SlowAdHoldsNinetyNineForAtMostTheWaitingTime) {
  auto run = StartInMenu("slow");
  run->Click("Canvas/PlayButton");
  while (run->Percent() != "99" && run->Time() < 5.0) run->Step();
  ASSERT_EQ(run->Percent(), "99");
  double after = run->StepUntilScene("SampleScene", 10.0);
  EXPECT_NEAR(after, 6.0, 0.1);
  EXPECT_EQ(run->Logged("ads: interstitial show"), -1);
}

TEST_F(GameSceneLoadingTest, FailingAdLetsTheGameSceneAppearAtOnce) {
  auto run = StartInMenu("fail");
  run->Step(120);  // the load has failed by now
  run->Click("Canvas/PlayButton");
  double after = run->StepUntilScene("SampleScene", 3.0);
  EXPECT_GE(after, 0.0);
  EXPECT_LE(after, 5 * FRAME);
  EXPECT_EQ(run->Logged("ads: interstitial show"), -1);
}

}  // namespace
