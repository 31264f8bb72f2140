// The consent road through the shipped scenes: the first start asks once the texts are loaded,
// the answer is passed on and stored, and later starts go straight to the main menu.
#include <gtest/gtest.h>

#include "engine/platform/application.h"
#include "tests/flow/scenes/menu_run.h"

namespace {

using menu_test::MenuRun;
using menu_test::PrefOnDisk;

// Drives the shipped scenes from a first start to the consent question, then checks where each
// possible answer leads. Each test gets a fresh settings folder, and a second MenuRun on the same
// folder plays the part of a later start. What is stored under "Ad" links the two: nothing stored
// leads to PolicyScene, while 0, 1 or a stray 7 leads to MainMenu. The ads log shows what was
// passed on, and only 0 gives true.
class ConsentFlowTest : public ::testing::Test {
 protected:
  flow_test::TempFolder prefs;
};

TEST_F(ConsentFlowTest, FirstStartOpensTheConsentSceneOnceTheTextsAreLoadedWithoutPassingConsent) {
  MenuRun run(prefs.Root());
  ASSERT_EQ(run.Scene(), "PreloadScene");
  run.Step();
  EXPECT_TRUE(run.ShowsText("Velka's House"));
  // The first scene keeps its panel; the percentage moves only when the change starts.
  std::vector<std::string> percentages;
  // The text is read before each step and kept only when it differs from the last one, so the list
  // holds each value once, in order. The limit of 120 frames ends the loop if the scene never
  // changes.
  for (int i = 0; i < 120 && run.Scene() == "PreloadScene"; ++i) {
    if (percentages.empty() || percentages.back() != run.Percent()) percentages.push_back(run.Percent());
    EXPECT_TRUE(run.Active(menu_test::PANEL));
    run.Step();
  }
  EXPECT_EQ(percentages, (std::vector<std::string>{"0", "5", "35", "65", "95"}));
  ASSERT_EQ(run.Scene(), "PolicyScene");
  // The search text stops before true or false, so -1 rules out both answers.
  EXPECT_EQ(run.Logged("ads: consent"), -1);

  run.Step();
  EXPECT_EQ(run.Percent(), "100");
  EXPECT_FALSE(run.Active(menu_test::PANEL));
  EXPECT_TRUE(run.ShowsText("Privacy and ads"));
  EXPECT_TRUE(run.ShowsText("Velka's House is free to play"));
  EXPECT_FALSE(run.ShowsText("NAMEAPP"));
  EXPECT_TRUE(run.ShowsText("Allow personalised ads"));
  EXPECT_TRUE(run.ShowsText("Refuse"));
  // Still unanswered, although the language has already been stored by now.
  EXPECT_EQ(run.Pref("Ad"), std::nullopt);
  EXPECT_EQ(run.Pref("lang"), 10);

  run.Click("Canvas/PolicyLink");
  // The cast to a reference throws if another kind of launcher is installed, so the test cannot
  // pass without a recording one.
  auto& launcher = dynamic_cast<engine::RecordingUrlLauncher&>(engine::Application::Current().GetUrlLauncher());
  ASSERT_EQ(launcher.Requests().size(), 1u);
  EXPECT_EQ(launcher.Requests()[0].rfind("https://", 0), 0u);
  EXPECT_EQ(run.Scene(), "PolicyScene");
}

TEST_F(ConsentFlowTest, AllowPassesConsentStoresZeroAndOpensTheMenuAndTheNextStartGoesStraightThere) {
  {
    // The inner block ends this run before the next one starts, because a new MenuRun resets the
    // static session data.
    MenuRun run(prefs.Root());
    ASSERT_GE(run.StepUntilScene("PolicyScene", 3.0), 0.0);
    run.Step();
    run.Click("Canvas/AllowButton");
    EXPECT_GE(run.Logged("ads: consent true"), 0);
    EXPECT_EQ(run.Pref("Ad"), 0);
    // Read from the file while the run is still alive, so the answer must be saved on the click
    // and not at shutdown.
    EXPECT_EQ(PrefOnDisk(prefs.Root(), "Ad"), 0);
    ASSERT_GE(run.StepUntilScene("MainMenu", 3.0), 0.0);
    run.Step();
    EXPECT_TRUE(run.ShowsText("Play"));
    EXPECT_TRUE(run.ShowsText("Settings"));
  }
  MenuRun again(prefs.Root());
  std::vector<std::string> scenes{again.Scene()};
  for (int i = 0; i < 180 && again.Scene() != "MainMenu"; ++i) {
    again.Step();
    if (scenes.back() != again.Scene()) scenes.push_back(again.Scene());
  }
  EXPECT_EQ(scenes, (std::vector<std::string>{"PreloadScene", "MainMenu"}));
  again.Step();
  int consent = again.Logged("ads: consent true");
  int interstitial = again.Logged("ads: interstitial load R-M-DEMO-482917-2");
  EXPECT_GE(consent, 0);
  // Both numbers are positions in the same log, so a larger one means later: consent has to reach
  // the ads before the first interstitial is requested.
  EXPECT_GT(interstitial, consent);
  EXPECT_GE(again.Logged("ads: banner create R-M-DEMO-482917-1 320x50"), 0);
}

TEST_F(ConsentFlowTest, RefusePassesFalseAndStoresOne) {
  MenuRun run(prefs.Root());
  ASSERT_GE(run.StepUntilScene("PolicyScene", 3.0), 0.0);
  run.Step();
  run.Click("Canvas/RefuseButton");
  EXPECT_GE(run.Logged("ads: consent false"), 0);
  EXPECT_EQ(run.Logged("ads: consent true"), -1);
  EXPECT_EQ(PrefOnDisk(prefs.Root(), "Ad"), 1);
  EXPECT_GE(run.StepUntilScene("MainMenu", 3.0), 0.0);
}

TEST_F(ConsentFlowTest, LeavingWithoutAChoiceStoresNothingAndAsksAgainNextTime) {
  {
    MenuRun run(prefs.Root());
    ASSERT_GE(run.StepUntilScene("PolicyScene", 3.0), 0.0);
    run.Step();
    // Calls the method directly, so the menu opens without either answer button being pressed.
    run.Cmd(R"({"cmd": "call", "path": "Consent", "component": "AdData", "method": "GoMenu"})");
    EXPECT_GE(run.StepUntilScene("MainMenu", 3.0), 0.0);
    EXPECT_EQ(run.Logged("ads: consent"), -1);
    EXPECT_EQ(run.Pref("Ad"), std::nullopt);
  }
  // Checked again after the run has ended, so that a save during shutdown would show up too.
  EXPECT_EQ(PrefOnDisk(prefs.Root(), "Ad"), std::nullopt);
  MenuRun again(prefs.Root());
  EXPECT_GE(again.StepUntilScene("PolicyScene", 3.0), 0.0);
}

TEST_F(ConsentFlowTest, StrayStoredAnswerCountsAsAnsweredAndNotAllowed) {
  menu_test::StorePrefs(prefs.Root(), {{"Ad", 7}});
  MenuRun run(prefs.Root());
  EXPECT_GE(run.StepUntilScene("MainMenu", 3.0), 0.0);
  EXPECT_GE(run.Logged("ads: consent false"), 0);
}

}  // namespace
