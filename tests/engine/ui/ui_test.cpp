/*
 * Feeds touches and screen sizes into an Input, steps a small world and checks what the interface
 * makes of them. The fixture puts InputLatch and UISystem into the engine and a canvas into the
 * scene, and the tests hang controls below that canvas. A fed touch takes effect with the next
 * Step, so expectations on touches come after one. Input::SetCurrent holds a process-wide pointer
 * to the fixture's input, set before each test and cleared after it.
 */
#include <gtest/gtest.h>

#include "engine/core/component_registry.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/register.h"
#include "engine/ui/ui_system.h"
#include "tests/support/test_world.h"

using namespace engine;

namespace {

// Latches the fed input at the start of each frame, as the runtime does.
class InputLatch : public System {
 public:
  // Keeps a reference and owns nothing, so the input has to outlive the engine that holds this
  // system.
  explicit InputLatch(Input& input) : _input(input) {}
  // Advances the input by a fixed sixtieth of a second per frame, which keeps its timing the same
  // on every run.
  void OnFrameBegin() override { _input.BeginFrame(1.0f / 60.0f); }

 private:
  Input& _input;
};

// A 1280×720 screen, a canvas at 1:1 scale, and helpers to place controls.
class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterUiComponents(ComponentRegistry::Instance());
    Input::SetCurrent(&input);
    world.Engine().AddSystem(std::make_unique<InputLatch>(input));
    ui = world.Engine().AddSystem(std::make_unique<UISystem>());
    SceneObject* c = world.Engine().CreateObject("canvas");
    canvas = c->AddComponent<Canvas>();
    canvas->referenceResolution = {1280, 720};
    c->AddComponent<RectTransform>();
  }
  // Clears the global pointer while `input` still exists; otherwise it would dangle until the next
  // SetUp.
  void TearDown() override { Input::SetCurrent(nullptr); }

  // Creates an object with a rect, an image and the control T, below the canvas unless a parent is
  // given. Both anchors sit at {0, 0}, so the position is measured from that corner of the parent
  // and sizeDelta is the full size.
  template <class T>
  T* Control(const std::string& name, Vector2 centre, Vector2 size, SceneObject* parent = nullptr) {
    SceneObject* o = world.Engine().CreateObject(name, parent ? parent : &canvas->GetSceneObject());
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->anchoredPosition = centre;
    rt->sizeDelta = size;
    o->AddComponent<Image>();
    return o->AddComponent<T>();
  }
  // Steps between touch down and touch up, so that press and release fall into separate frames.
  void Tap(Vector2 p) {
    input.FeedTouch(1, TouchPhase::Began, p);
    world.Step();
    input.FeedTouch(1, TouchPhase::Ended, p);
    world.Step();
  }

  // Declared before `world`, so it is destroyed after it and the reference in InputLatch stays
  // valid.
  Input input;
  testing_support::TestWorld world;
  UISystem* ui = nullptr;
  Canvas* canvas = nullptr;
};

}  // namespace

TEST_F(UiTest, TapClicksAnInteractableButtonOnlyAndNotUnderABlockingOrDisabledGroup) {
  Button* button = Control<Button>("play", {200, 200}, {100, 50});
  int clicks = 0;
  button->clicked.Subscribe(this, 1, [&clicks] { ++clicks; });
  Tap({200, 200});
  EXPECT_EQ(clicks, 1);
  Tap({400, 400});  // beside it
  EXPECT_EQ(clicks, 1);
  // Each obstacle is lifted before the next is set, so a refused tap has one possible cause. The
  // count stays at 1 until the last tap.
  button->interactable = false;
  Tap({200, 200});
  EXPECT_EQ(clicks, 1);
  button->interactable = true;
  // The group sits on the canvas object, the button's parent, so this also shows that a group
  // governs what lies below it.
  CanvasGroup* group = canvas->GetSceneObject().AddComponent<CanvasGroup>();
  group->interactable = false;
  Tap({200, 200});
  EXPECT_EQ(clicks, 1);
  group->interactable = true;
  group->blocksRaycasts = false;
  Tap({200, 200});
  std::string reason;
  // A click made from code is refused under the same group as the tap before it, and is reported
  // by the return value instead of a callback.
  EXPECT_FALSE(UISystem::Click(*button, reason));
  EXPECT_EQ(clicks, 1);
  group->blocksRaycasts = true;
  group->alpha = 0.0f;  // alpha alone does not stop clicks
  Tap({200, 200});
  EXPECT_EQ(clicks, 2);
}

TEST_F(UiTest, WholeNumberSliderRoundsHalfToEvenAndNotifiesOnlyOnChange) {
  Slider* slider = Control<Slider>("sensitivity", {600, 100}, {400, 40});
  slider->maxValue = 10;
  slider->wholeNumbers = true;
  std::vector<float> seen;
  slider->valueChanged.Subscribe(this, 2, [&seen](float v) { seen.push_back(v); });
  // 2.5 lies halfway and goes to the even 2, and 3.5 goes to 4 for the same reason. 42 is held to
  // maxValue, 10. The list therefore has three entries for four calls.
  slider->SetValue(2.5f);
  EXPECT_FLOAT_EQ(slider->GetValue(), 2.0f);
  slider->SetValue(2.4f);  // rounds to the same value: no notification
  slider->SetValue(3.5f);
  slider->SetValue(42.0f);
  EXPECT_EQ(seen, (std::vector<float>{2.0f, 4.0f, 10.0f}));
}

TEST_F(UiTest, FilledImageClampsItsFill) {
  Image* image = Control<Image>("bar", {100, 100}, {10, 10});
  image->SetFillAmount(1.7f);
  EXPECT_FLOAT_EQ(image->FillAmount(), 1.0f);
  image->SetFillAmount(-0.3f);
  EXPECT_FLOAT_EQ(image->FillAmount(), 0.0f);
}

TEST_F(UiTest, ATouchThatStartsOnTheJoystickMovesItAndBelongsToTheInterface) {
  Joystick* stick = Control<Joystick>("joystick", {200, 200}, {200, 200});
  input.FeedTouch(3, TouchPhase::Began, {200, 200});
  world.Step();
  EXPECT_TRUE(UISystem::IsPointerOverUI(3));
  // The stick is 200 wide, so 100 to the right of its centre is full deflection, 1. The next move,
  // 50 to the right, gives 0.5.
  input.FeedTouch(3, TouchPhase::Moved, {300, 200});
  world.Step();
  EXPECT_NEAR(stick->Horizontal(), 1.0f, 1e-4f);
  EXPECT_NEAR(stick->Vertical(), 0.0f, 1e-4f);
  input.FeedTouch(3, TouchPhase::Moved, {250, 250});
  world.Step();
  EXPECT_NEAR(stick->Horizontal(), 0.5f, 1e-4f);
  // Lifting the finger away from the centre must still bring the direction back to zero and
  // release the pointer.
  input.FeedTouch(3, TouchPhase::Ended, {250, 250});
  world.Step();
  EXPECT_FALSE(stick->IsHeld());
  EXPECT_EQ(stick->Direction(), Vector2(0, 0));
  EXPECT_FALSE(UISystem::IsPointerOverUI(3));
  // A touch on empty screen is the game's.
  input.FeedTouch(4, TouchPhase::Began, {1000, 500});
  world.Step();
  EXPECT_FALSE(UISystem::IsPointerOverUI(4));
}

TEST_F(UiTest, LayoutScalesWithTheScreenAndVisibleTextsSkipHiddenCanvases) {
  input.SetScreenSize(2560, 1440);
  // The scale is read after a frame has run with the new size: 2560 against the reference width of
  // 1280 gives 2.
  world.Step();
  EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 2.0f);
  SceneObject* label = world.Engine().CreateObject("label", &canvas->GetSceneObject());
  auto* rt = label->AddComponent<RectTransform>();
  // The anchors span the parent's full width and sizeDelta adds nothing to it, so the label is as
  // wide as the screen, 2560. Vertically the anchors coincide, so the height is 100 times the
  // scale of 2, which is 200.
  rt->anchorMin = {0, 0};
  rt->anchorMax = {1, 0};
  rt->sizeDelta = {0, 100};
  rt->pivot = {0.5f, 0};
  Rect r = rt->ScreenRect();
  EXPECT_FLOAT_EQ(r.width, 2560.0f);
  EXPECT_FLOAT_EQ(r.height, 200.0f);
  label->AddComponent<Text>()->text = "Play";
  ASSERT_EQ(UISystem::VisibleTexts().size(), 1u);
  EXPECT_EQ(UISystem::VisibleTexts()[0].path, "canvas/label");
  // No Step follows, so the list has to reflect the canvas's state at the moment of the call.
  canvas->SetEnabled(false);
  EXPECT_TRUE(UISystem::VisibleTexts().empty());
}
