// Tips: one panel, replaced at once by a newer tip, hidden when the earliest running show ends.
#include <gtest/gtest.h>

#include "engine/ui/graphic.h"
#include "localization/localization_manager.h"
#include "tests/ui/ui_test_world.h"
#include "ui/message_helper.h"

using ui_test::UiWorld;

namespace {

// Each test calls Build first, which wires one helper to one panel with a text element. The show
// time and the presence of a text service are the two things that vary between tests.
class MessageHelperTest : public ::testing::Test {
 protected:
  // A tip panel showing tips for `showTime` seconds; with `texts`, a text service that knows
  // "need_key" and "i_need".
  void Build(float showTime, bool texts) {
    if (texts) {
      service = world.Create("Texts")->AddComponent<LocalizationManager>();
      service->localizedText["need_key"] = "You need a key";
      service->localizedText["i_need"] = "I need";
      service->localizedText["hammer"] = "a hammer";
      service->localizedText["empty"] = "";
    }
    panel = world.Create("Panel");
    engine::SceneObject* text = world.Create("Text", panel);
    panelText = text->AddComponent<engine::Text>();
    // Hidden at first, so that a visible panel proves that the helper has shown it.
    panel->SetActive(false);
    engine::SceneObject* helperObject = world.Create("Helper");
    // Inactive until the panel, the text and the show time are set, so that the helper does not
    // start with empty fields.
    helperObject->SetActive(false);
    helper = helperObject->AddComponent<MessageHelper>();
    helper->PanelGO = panel;
    helper->_textHelper = panelText;
    helper->TimeShowHelper = showTime;
    helperObject->SetActive(true);
  }
  bool Shown() const { return panel->ActiveSelf(); }

  // The pointers below lead to objects of this world and stay null until Build runs; service stays
  // null in a world built without texts.
  UiWorld world{/*touchDevice=*/true};
  LocalizationManager* service = nullptr;
  engine::SceneObject* panel = nullptr;
  engine::Text* panelText = nullptr;
  MessageHelper* helper = nullptr;
};

// Each show keeps its own end time, and a newer tip does not cancel an older one. With 3 s per
// show, A starts at 0 s and B at 1 s: the panel is still up at 2.9 s and gone at 3.1 s, when B has
// had only 2.1 s.
TEST_F(MessageHelperTest, ANewerTipReplacesTheTextAndTheEarliestShowHidesThePanel) {
  Build(3.0f, true);
  service->localizedText["A"] = "tip A";
  service->localizedText["B"] = "tip B";
  MessageHelper::instance->ShowHelperText("A");
  EXPECT_TRUE(Shown());
  EXPECT_EQ(panelText->text, "tip A");
  world.StepSeconds(1.0);
  MessageHelper::instance->ShowHelperText("B");
  EXPECT_EQ(panelText->text, "tip B");
  world.StepSeconds(1.9);
  EXPECT_TRUE(Shown());
  world.StepSeconds(0.2);  // 3.1 s: A's show has ended
  EXPECT_FALSE(Shown());
  EXPECT_EQ(panelText->text, "tip B");
  world.StepSeconds(1.0);  // 4.1 s: B's ends too and hides the panel again
  EXPECT_FALSE(Shown());
}

TEST_F(MessageHelperTest, TheSameKeyAgainShowsThePanelWithoutANewLookup) {
  Build(1.0f, true);
  helper->ShowHelperText("need_key");
  world.StepSeconds(1.2);
  ASSERT_FALSE(Shown());
  // Changing the text behind the key tells a reused text from a new lookup: the old words must
  // still appear after the second call.
  service->localizedText["need_key"] = "changed";
  helper->ShowHelperText("need_key");
  EXPECT_TRUE(Shown());
  EXPECT_EQ(panelText->text, "You need a key");
  // A ready text in between forgets the key, so the next tip by key is looked up again.
  helper->SetAndShowHelperText(std::string("ready"));
  helper->ShowHelperText("need_key");
  EXPECT_EQ(panelText->text, "changed");
}

TEST_F(MessageHelperTest, AKeyTheLanguageFileLacksShowsTheMissingText) {
  Build(1.0f, true);
  helper->ShowHelperText("no_such_key");
  EXPECT_TRUE(Shown());
  EXPECT_EQ(panelText->text, "Localized text not found");
}

// Covers four ways to end up without a text: a key with no service, a composed tip with no
// service, nullopt and an empty string. The panel must stay hidden and its old text untouched
// after all of them.
TEST_F(MessageHelperTest, WithoutATextServiceNoTipIsShown) {
  Build(1.0f, false);
  panelText->text = "before";
  helper->ShowHelperText("need_key");
  EXPECT_FALSE(helper->GetHelperText({"i_need", "hammer"}).has_value());
  helper->GetAndShowHelperText({"i_need", "hammer"});
  helper->SetAndShowHelperText(std::nullopt);
  helper->SetAndShowHelperText(std::string());
  world.Step();
  EXPECT_FALSE(Shown());
  EXPECT_EQ(panelText->text, "before");
  EXPECT_EQ(helper->cashIdString, "");
}

TEST_F(MessageHelperTest, AComposedTipJoinsTheTextsEachAfterASpace) {
  Build(1.0f, true);
  struct Case {
    std::vector<std::string> keys;
    std::optional<std::string> text;
  };
  for (const Case& c : {Case{{"i_need", "hammer"}, " I need a hammer"}, Case{{"need_key"}, " You need a key"},
                        Case{{}, ""}, Case{{"i_need", "empty"}, std::nullopt},
                        Case{{"i_need", "missing"}, " I need Localized text not found"}}) {
    EXPECT_EQ(helper->GetHelperText(c.keys), c.text);
  }
  helper->GetAndShowHelperText({"i_need", "hammer"});
  EXPECT_TRUE(Shown());
  EXPECT_EQ(panelText->text, " I need a hammer");
}

TEST_F(MessageHelperTest, ASecondHelperRemovesItselfAndAGoneOneIsNoLongerTheInstance) {
  Build(1.0f, true);
  engine::SceneObject* second = world.Create("SecondHelper");
  second->AddComponent<MessageHelper>();
  EXPECT_EQ(MessageHelper::instance, helper);
  // The removal of the second helper is complete after this frame, and its object goes with it;
  // the instance was the first helper even before that.
  world.Step();
  EXPECT_EQ(world.Engine().FindObject("SecondHelper"), nullptr);
  world.Engine().Destroy(&helper->GetSceneObject());
  world.Step();
  EXPECT_EQ(MessageHelper::instance, nullptr);
}

}  // namespace
