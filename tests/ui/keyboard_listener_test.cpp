// Keyboard keys of on-screen buttons: gone on a touch device, reported to the button with a keyboard.
#include <gtest/gtest.h>

#include "engine/ui/graphic.h"
#include "tests/ui/ui_test_world.h"
#include "ui/keyboard_button_handler.h"
#include "ui/keyboard_listener.h"

using ui_test::UiWorld;

namespace {

// A button that counts its key presses.
class CountingButton : public KeyBoardButtonHandler {
 public:
  void OnKeyPressed() override { ++presses; }
  int presses = 0;
};

struct Keyed {
  KeyBoardListener* listener = nullptr;
  engine::SceneObject* prompt = nullptr;
  CountingButton* button = nullptr;
};

// A button with a listener child for `key`; the listener is built inactive so that its fields are
// set before its creation hook runs, as a scene file would.
Keyed MakeKeyedButton(UiWorld& world, engine::KeyCode key, bool withPrompt) {
  Keyed k;
  engine::SceneObject* buttonObject = world.Create("Button");
  buttonObject->SetActive(false);
  engine::SceneObject* listenerObject = world.Create("Key", buttonObject);
  k.listener = listenerObject->AddComponent<KeyBoardListener>();
  k.listener->_keyCode = key;
  if (withPrompt) {
    k.prompt = world.Create("Prompt", buttonObject);
    k.prompt->SetActive(false);
    k.listener->_textKeyControlPrompt = k.prompt->AddComponent<engine::Image>();
  }
  k.button = buttonObject->AddComponent<CountingButton>();
  k.button->_keyBoardListener = k.listener;
  buttonObject->SetActive(true);
  return k;
}

TEST(KeyBoardListenerOnATouchDevice, RemovesItsPromptAndItself) {
  for (bool withPrompt : {true, false}) {
    SCOPED_TRACE(withPrompt ? "with a prompt" : "without a prompt");
    UiWorld world(/*touchDevice=*/true);
    Keyed k = MakeKeyedButton(world, engine::KeyCode::E, withPrompt);
    engine::Ref<KeyBoardListener> listener = k.listener;
    engine::Ref<engine::SceneObject> listenerObject = &k.listener->GetSceneObject();
    engine::Ref<engine::SceneObject> prompt = k.prompt;
    world.Step();
    EXPECT_FALSE(listener);
    EXPECT_TRUE(listenerObject) << "only the listener goes, not the object it sits on";
    EXPECT_FALSE(prompt);
    world.PressKey(engine::KeyCode::E);
    EXPECT_EQ(k.button->presses, 0);
  }
}

TEST(KeyBoardListenerWithAKeyboard, ShowsItsPromptAndReportsEachPressOnceToItsButton) {
  UiWorld world(/*touchDevice=*/false);
  Keyed k = MakeKeyedButton(world, engine::KeyCode::E, true);
  world.Step();
  EXPECT_TRUE(k.prompt->ActiveSelf());
  EXPECT_EQ(k.listener->KeyPressed.Count(), 1u);

  world.Input().FeedKey(engine::KeyCode::E, true);
  world.Step(5);  // held: one press
  world.Input().FeedKey(engine::KeyCode::E, false);
  world.Step();
  EXPECT_EQ(k.button->presses, 1);
  world.PressKey(engine::KeyCode::F);
  EXPECT_EQ(k.button->presses, 1);
  world.PressKey(engine::KeyCode::E);
  EXPECT_EQ(k.button->presses, 2);
}

TEST(KeyBoardListenerWithAKeyboard, ADisabledListenerReportsNothingAndHidesItsPrompt) {
  UiWorld world(/*touchDevice=*/false);
  Keyed k = MakeKeyedButton(world, engine::KeyCode::E, true);
  world.Step();
  k.listener->ToggleKeyBoard(false);
  k.listener->ChangeKeyPromptVision(true);
  EXPECT_FALSE(k.prompt->ActiveSelf());
  world.PressKey(engine::KeyCode::E);
  EXPECT_EQ(k.button->presses, 0);

  k.listener->ToggleKeyBoard(true);
  k.listener->ChangeKeyPromptVision(true);
  EXPECT_TRUE(k.prompt->ActiveSelf());
  world.Step();
  world.PressKey(engine::KeyCode::E);
  EXPECT_EQ(k.button->presses, 1);
}

TEST(KeyBoardListenerWithAKeyboard, AButtonThatGoesAwayIsNoLongerCalled) {
  UiWorld world(/*touchDevice=*/false);
  Keyed k = MakeKeyedButton(world, engine::KeyCode::E, false);
  // A second button on the same key, on an object of its own.
  engine::SceneObject* other = world.Create("Other");
  other->SetActive(false);
  auto* second = other->AddComponent<CountingButton>();
  second->_keyBoardListener = k.listener;
  other->SetActive(true);
  world.Step();
  world.Engine().Destroy(other);
  world.Step();
  world.PressKey(engine::KeyCode::E);  // would reach the freed button if it were still subscribed
  EXPECT_EQ(k.button->presses, 1);
  EXPECT_EQ(k.listener->KeyPressed.Count(), 1u);
}

}  // namespace
