// The game controls and pause: the controls group, the settings window, the back key, canvas
// groups, click effects and buttons that hide and restore themselves.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/platform/application.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "tests/ui/ui_test_world.h"
#include "ui/button_cotroller.h"
#include "ui/button_interactive.h"
#include "ui/canvas_ui_group.h"
#include "ui/keyboard_listener.h"
#include "ui/main_menu_canvas_ui_group.h"
#include "ui/mobile_back_button.h"
#include "ui/settings_button.h"
#include "ui/ui_handler.h"

using ui_test::UiWorld;

namespace {

// HideUI has to switch off two separate objects, the one that holds the handler and the joystick's
// own. ShowUI brings the first one back in both rounds, while the joystick follows the device, so
// the last check compares it with touch instead of a fixed value.
TEST(UIHandler, ShowUIBringsBackTheJoystickOnlyOnATouchDevice) {
  for (bool touch : {true, false}) {
    SCOPED_TRACE(touch ? "touch device" : "keyboard");
    // A new world in each round, because the device is chosen in its constructor, before any
    // object exists.
    UiWorld world(touch);
    engine::SceneObject* controls = world.Create("Controls");
    engine::SceneObject* joystickObject = world.Create("Joystick");
    auto* handler = controls->AddComponent<UIHandler>();
    handler->_fixedJoystick = joystickObject->AddComponent<engine::Joystick>();
    handler->HideUI();
    EXPECT_FALSE(controls->ActiveSelf());
    EXPECT_FALSE(joystickObject->ActiveSelf());
    handler->ShowUI();
    EXPECT_TRUE(controls->ActiveSelf());
    EXPECT_EQ(joystickObject->ActiveSelf(), touch);
  }
}

// The in-game settings: an opener button, and the window with its closer; on a keyboard both
// buttons listen to Escape.
struct Settings {
  engine::SceneObject* window = nullptr;
  SettingsButton* opener = nullptr;
  SettingsButton* closer = nullptr;
};

SettingsButton* MakeSettingsButton(UiWorld& world, const std::string& name, engine::SceneObject* parent,
                                   engine::SceneObject* window, bool opener) {
  engine::SceneObject* object = world.Create(name, parent);
  // Stays inactive until the key, the window and the role are set, so that no creation hook runs
  // on half-filled fields. MakeSettings activates the buttons once both are built.
  object->SetActive(false);
  auto* listener = world.Create(name + "Key", object)->AddComponent<KeyBoardListener>();
  listener->_keyCode = engine::KeyCode::Escape;
  auto* button = object->AddComponent<SettingsButton>();
  button->_settings = window;
  button->_isOpener = opener;
  button->_keyBoardListener = listener;
  return button;
}

Settings MakeSettings(UiWorld& world) {
  Settings s;
  s.window = world.Create("SettingsWindow");
  s.window->SetActive(false);
  s.opener = MakeSettingsButton(world, "Open", nullptr, s.window, true);
  // The closer is a child of the window it closes. Activating it below sets only its own flag, as
  // the window above it is still inactive.
  s.closer = MakeSettingsButton(world, "Close", s.window, s.window, false);
  s.opener->GetSceneObject().SetActive(true);
  s.closer->GetSceneObject().SetActive(true);
  return s;
}

TEST(SettingsButton, TheOpenerHidesItselfUntilShownAndTheWindowPausesTheGame) {
  UiWorld world(/*touchDevice=*/true);
  Settings s = MakeSettings(world);
  // The opener switches itself off by the end of this frame, so the test has to activate it again
  // before using it.
  world.Step();
  EXPECT_FALSE(s.opener->GetSceneObject().ActiveSelf());
  s.opener->GetSceneObject().SetActive(true);
  s.opener->ToggleSettings();
  EXPECT_TRUE(s.window->ActiveSelf());
  EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
  double before = engine::Time::GameTime();
  world.Step(10);
  // Exact equality holds because frames at time scale 0 add nothing to the game time, even over
  // ten of them.
  EXPECT_EQ(engine::Time::GameTime(), before);
  s.closer->ToggleSettings();
  EXPECT_FALSE(s.window->ActiveSelf());
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST(SettingsButton, EscapeOpensAndClosesTheWindowWithAKeyboard) {
  UiWorld world(/*touchDevice=*/false);
  Settings s = MakeSettings(world);
  world.Step();
  s.opener->GetSceneObject().SetActive(true);  // the wake-up is over
  world.Step();
  // Opener and closer share the key, so one press must move the window only one way: if both
  // reacted, it would open and close within the press and the first check would fail. The second
  // round shows that closing leaves the pair ready to open again.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    world.PressKey(engine::KeyCode::Escape);
    EXPECT_TRUE(s.window->ActiveSelf());
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    world.Step();
    world.PressKey(engine::KeyCode::Escape);
    EXPECT_FALSE(s.window->ActiveSelf());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    world.Step();
  }
}

TEST(SettingsButton, EscapeDoesNothingWhileTheOpenerIsHidden) {
  UiWorld world(/*touchDevice=*/false);
  Settings s = MakeSettings(world);
  world.Step();
  // The opener hid itself in the frame before and the closer sits in a closed window, so neither
  // may react to the key.
  world.PressKey(engine::KeyCode::Escape);
  EXPECT_FALSE(s.window->ActiveSelf());
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST(MobileBackButton, TheBackKeyQuitsOnATouchDeviceAndIsLeftToTheSettingsWithAKeyboard) {
  for (bool touch : {true, false}) {
    SCOPED_TRACE(touch ? "touch device" : "keyboard");
    engine::Application application;
    engine::Application::SetCurrent(&application);
    UiWorld world(touch);
    world.Create("Back")->AddComponent<MobileBackButton>();
    world.Step();
    world.PressKey(engine::KeyCode::Escape);
    EXPECT_EQ(application.IsQuitRequested(), touch);
    // The application lives only for this round; without the reset the current pointer would
    // dangle after it.
    engine::Application::SetCurrent(nullptr);
  }
}

TEST(CanvasUIGroup, ARestoreBringsBackOnlyACanvasThatWasShownBeforeTheHide) {
  for (bool shownBefore : {true, false}) {
    SCOPED_TRACE(shownBefore ? "shown before" : "hidden before");
    UiWorld world(/*touchDevice=*/true);
    engine::SceneObject* object = world.Create("Canvas");
    auto* canvas = object->AddComponent<engine::Canvas>();
    auto* group = object->AddComponent<CanvasUIGroup>();
    std::vector<bool> raised;
    group->GetCanvasDisplayChange().Subscribe(&raised, 1, [&raised](bool shown) { raised.push_back(shown); });
    // Switched off on the canvas itself, past the group, so this setup step raises nothing and the
    // list holds only what the group sends.
    if (!shownBefore) canvas->SetEnabled(false);
    group->HideCanvasDependOnState();
    EXPECT_FALSE(group->IsShowedElement());
    group->RestoreVisiblePreState();
    EXPECT_EQ(canvas->IsEnabled(), shownBefore);
    EXPECT_EQ(raised, std::vector<bool>{false}) << "a restore raises nothing";
    // In the shown-before round the canvas is already enabled here, yet ShowElement still raises
    // true, so both rounds end with the same list.
    group->ShowElement();
    EXPECT_EQ(raised, (std::vector<bool>{false, true}));
  }
}

TEST(MainMenuCanvasUIGroup, FreesTheCursor) {
  UiWorld world(/*touchDevice=*/false);
  // Starts from the opposite of the expected state, so the checks cannot pass unless the menu
  // group does its work.
  world.Input().SetCursorLocked(true);
  world.Input().SetCursorVisible(false);
  world.Create("Menu")->AddComponent<MainMenuCanvasUIGroup>();
  world.Step();
  EXPECT_FALSE(world.Input().CursorLocked());
  EXPECT_TRUE(world.Input().CursorVisible());
}

TEST(ButtonInteractive, ATimedBlockLastsSevenTenthsOfASecond) {
  UiWorld world(/*touchDevice=*/true);
  engine::SceneObject* object = world.Create("Button");
  object->SetActive(false);
  auto* button = object->AddComponent<engine::Button>();
  auto* effects = object->AddComponent<ButtonInteractive>();
  object->SetActive(true);
  effects->ClickEffectBlocikngTime();
  EXPECT_FALSE(button->interactable);
  world.StepSeconds(0.65);
  EXPECT_FALSE(button->interactable);
  // 0.65 s lies inside the 0.7 s block; another 0.1 s makes 0.75 s, just past it.
  world.StepSeconds(0.1);
  EXPECT_TRUE(button->interactable);
  effects->ClickEffectBlocking();
  world.StepSeconds(2.0);
  EXPECT_FALSE(button->interactable);
}

TEST(ButtonCotroller, HidesAndRestoresTheActiveStateItHadBeforeTheHide) {
  for (bool activeBefore : {true, false}) {
    SCOPED_TRACE(activeBefore ? "active before" : "inactive before");
    UiWorld world(/*touchDevice=*/true);
    engine::SceneObject* object = world.Create("Button");
    auto* button = object->AddComponent<ButtonCotroller>();
    object->SetActive(activeBefore);
    button->ToggleActivateButton();
    EXPECT_FALSE(object->ActiveSelf());
    button->ToggleActivateButton();
    // Hiding an inactive button saves false, so in that round the restore leaves it inactive.
    EXPECT_EQ(object->ActiveSelf(), activeBefore);
    button->ToggleActivateButton();
    EXPECT_FALSE(object->ActiveSelf());
  }
}

}  // namespace
