// SDL events, pushed through SDL's own queue as a player's devices would deliver them, reach the
// game's input state through the mapper.
#include <gtest/gtest.h>

#include <set>

#include <SDL.h>

#include "app/game_runtime.h"
#include "app/window/sdl_input_mapper.h"
#include "engine/input/input.h"

namespace {

// Runs a headless game with a mapper feeding its input state. A test calls UseMapper first, pushes
// events, calls Frame to deliver them and then reads the result through In().
class SdlInputMapperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The events subsystem alone provides the queue; no window is opened.
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
    app::AppOptions options;
    options.headless = true;
    options.prefsDir = ::testing::TempDir() + "velka-input-prefs";
    runtime = std::make_unique<app::GameRuntime>(options);
  }
  void TearDown() override {
    // The mapper was built on the runtime's input, so it is destroyed before the runtime, and SDL
    // is shut down last.
    mapper.reset();
    runtime.reset();
    SDL_Quit();
  }

  // Has to run before Frame, which uses the mapper without a check. The window size and the
  // drawable size are separate so that a test can imitate a high-density screen; the game's screen
  // size is the drawable one.
  void UseMapper(bool touchMode, int windowW = 1280, int windowH = 720, int drawW = 1280, int drawH = 720) {
    mapper = std::make_unique<app::window::SdlInputMapper>(runtime->GetInput(), touchMode);
    mapper->SetWindowSize(windowW, windowH, drawW, drawH);
    runtime->GetInput().SetScreenSize(drawW, drawH);
  }

  // Everything pushed so far goes through SDL's queue and the mapper, then one frame runs.
  void Frame() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) mapper->Handle(e);
    // One call is one game frame, so states that last a single frame, such as GetKeyDown, can be
    // seen until the next call.
    runtime->RunFrame(1.0 / 60.0);
  }

  // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
  // number on error. A failed assertion here leaves only Push, and the test itself carries on.
  static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  // Only the scancode, the key's physical place, is filled in; the layout-dependent key symbol
  // stays zero.
  static void Key(SDL_Scancode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = code;
    Push(e);
  }
  // The position is in window units from the top-left corner with y growing downwards. The
  // relative motion is a separate pair that is not worked out from earlier calls, so the caller
  // keeps the two consistent.
  static void Motion(int x, int y, int dx, int dy) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x, e.motion.y = y, e.motion.xrel = dx, e.motion.yrel = dy;
    Push(e);
  }
  static void Button(Uint8 button, bool down, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button, e.button.x = x, e.button.y = y;
    Push(e);
  }
  // SDL axis values run from -32768 to 32767, and pushing a stick up gives a negative Y.
  static void Stick(SDL_GameControllerAxis axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = value;
    Push(e);
  }
  // Finger positions are fractions of the window from 0 to 1, measured from the top-left, not
  // pixels.
  static void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id, e.tfinger.x = x, e.tfinger.y = y;
    Push(e);
  }

  engine::Input& In() { return runtime->GetInput(); }

  // Members are destroyed in reverse order, so the mapper would still go before the runtime
  // without TearDown.
  std::unique_ptr<app::GameRuntime> runtime;
  std::unique_ptr<app::window::SdlInputMapper> mapper;
};

TEST_F(SdlInputMapperTest, HeldWAndMouseMotionChangeKeysAndAxes) {
  UseMapper(false);
  Key(SDL_SCANCODE_W, true);
  Motion(300, 200, 50, 20);
  Frame();
  EXPECT_TRUE(In().GetKey(engine::KeyCode::W));
  EXPECT_TRUE(In().GetKeyDown(engine::KeyCode::W));
  EXPECT_FLOAT_EQ(In().GetAxisRaw("Vertical"), 1.0f);
  EXPECT_FLOAT_EQ(In().GetAxisRaw("Mouse X"), 5.0f);  // 50 pixels × 0.1
  EXPECT_FLOAT_EQ(In().GetAxisRaw("Mouse Y"), -2.0f);  // moved down the screen

  // No event arrives before this frame: the held key stays down, while the key-down edge and the
  // mouse motion last one frame only.
  Frame();
  EXPECT_TRUE(In().GetKey(engine::KeyCode::W));
  EXPECT_FALSE(In().GetKeyDown(engine::KeyCode::W));
  EXPECT_FLOAT_EQ(In().GetAxisRaw("Mouse X"), 0.0f);

  Key(SDL_SCANCODE_W, false);
  Frame();
  EXPECT_FALSE(In().GetKey(engine::KeyCode::W));
  EXPECT_TRUE(In().GetKeyUp(engine::KeyCode::W));
}

TEST_F(SdlInputMapperTest, PointerPositionsCountFromTheBottomLeftInDrawablePixels) {
  // A high-density screen: the window is half the drawable's size.
  UseMapper(false, 640, 360, 1280, 720);
  Motion(100, 0, 10, 0);
  Button(SDL_BUTTON_RIGHT, true, 100, 0);
  Frame();
  // The pointer is taken at the centre of its window pixel and scaled by two: (100 + 0.5) × 2 =
  // 201. Vertically (0 + 0.5) × 2 = 1 from the top, which is 720 - 1 = 719 from the bottom. The
  // motion scales without the half pixel, 10 × 2 = 20.
  EXPECT_FLOAT_EQ(In().MousePosition().x, 201.0f);
  EXPECT_FLOAT_EQ(In().MousePosition().y, 719.0f);
  EXPECT_FLOAT_EQ(In().MouseDelta().x, 20.0f);
  // The game's button 1 is the right one and 0 the left, unlike SDL, where left is 1 and right is
  // 3.
  EXPECT_TRUE(In().GetMouseButton(1));
  EXPECT_FALSE(In().GetMouseButton(0));
}

TEST_F(SdlInputMapperTest, InTouchModeTheLeftButtonIsFingerZero) {
  UseMapper(true);
  Button(SDL_BUTTON_LEFT, true, 200, 100);
  Frame();
  ASSERT_EQ(In().TouchCount(), 1);
  EXPECT_EQ(In().GetTouch(0).FingerId, 0);
  EXPECT_EQ(In().GetTouch(0).Phase, engine::TouchPhase::Began);
  // Window and drawable have the same size here, so only the half pixel and the flip remain: 200 +
  // 0.5, and 720 - 100.5 = 619.5.
  EXPECT_FLOAT_EQ(In().GetTouch(0).Position.x, 200.5f);
  EXPECT_FLOAT_EQ(In().GetTouch(0).Position.y, 619.5f);
  EXPECT_FALSE(In().GetMouseButton(0));

  Motion(260, 100, 60, 0);
  Frame();
  ASSERT_EQ(In().TouchCount(), 1);
  EXPECT_EQ(In().GetTouch(0).Phase, engine::TouchPhase::Moved);
  EXPECT_FLOAT_EQ(In().GetTouch(0).DeltaPosition.x, 60.0f);
  EXPECT_FLOAT_EQ(In().GetAxisRaw("Mouse X"), 0.0f);  // a finger is not a mouse

  // The lifted finger is still listed for one frame as Ended and is gone in the frame after it.
  Button(SDL_BUTTON_LEFT, false, 260, 100);
  Frame();
  ASSERT_EQ(In().TouchCount(), 1);
  EXPECT_EQ(In().GetTouch(0).Phase, engine::TouchPhase::Ended);
  Frame();
  EXPECT_EQ(In().TouchCount(), 0);
}

TEST_F(SdlInputMapperTest, FingersGetSmallStableIdsAndScreenPixels) {
  UseMapper(false);
  Finger(SDL_FINGERDOWN, 987654321, 0.5f, 0.25f);
  Finger(SDL_FINGERDOWN, 42, 0.1f, 0.9f);
  Frame();
  ASSERT_EQ(In().TouchCount(), 2);
  EXPECT_EQ(In().GetTouch(0).FingerId, 0);
  // 0.5 × 1280 = 640 across; 0.25 down from the top is 0.75 × 720 = 540 up from the bottom.
  // Fractions get no half-pixel shift.
  EXPECT_FLOAT_EQ(In().GetTouch(0).Position.x, 640.0f);
  EXPECT_FLOAT_EQ(In().GetTouch(0).Position.y, 540.0f);
  EXPECT_EQ(In().GetTouch(1).FingerId, 1);

  Finger(SDL_FINGERUP, 987654321, 0.5f, 0.25f);
  // The first frame covers the lifting of finger 0; the second lets the ended touch leave the list
  // before a new finger lands.
  Frame();
  Frame();
  // The freed number is given to the next finger down; the held finger keeps its own.
  Finger(SDL_FINGERDOWN, 7, 0.3f, 0.3f);
  Frame();
  ASSERT_EQ(In().TouchCount(), 2);
  // A set is compared because the order of the two touches is not part of the check, only that the
  // numbers are 0 and 1.
  std::set<int> ids{In().GetTouch(0).FingerId, In().GetTouch(1).FingerId};
  EXPECT_EQ(ids, (std::set<int>{0, 1}));
}

TEST_F(SdlInputMapperTest, SticksHoldTheAxesAndACentredStickGivesThemBack) {
  UseMapper(false);
  Stick(SDL_CONTROLLER_AXIS_LEFTY, -32767);  // pushed forward
  Stick(SDL_CONTROLLER_AXIS_RIGHTX, 32767);
  Frame();
  EXPECT_FLOAT_EQ(In().GetAxisRaw("Vertical"), 1.0f);
  EXPECT_FLOAT_EQ(In().GetAxisRaw("Mouse X"), app::window::SdlInputMapper::STICK_LOOK_SCALE);
  // No new stick event is pushed, yet the look axis keeps its value: a stick holds its position,
  // where mouse motion drops to zero.
  Frame();
  EXPECT_FLOAT_EQ(In().GetAxisRaw("Mouse X"), app::window::SdlInputMapper::STICK_LOOK_SCALE);

  // Inside the dead zone counts as centred: the keys drive the axis again.
  Stick(SDL_CONTROLLER_AXIS_LEFTY, 3000);
  Key(SDL_SCANCODE_S, true);
  Frame();
  EXPECT_FLOAT_EQ(In().GetAxisRaw("Vertical"), -1.0f);
}

TEST_F(SdlInputMapperTest, ControllerAButtonIsJump) {
  UseMapper(false);
  SDL_Event e{};
  e.type = SDL_CONTROLLERBUTTONDOWN;
  e.cbutton.button = SDL_CONTROLLER_BUTTON_A;
  Push(e);
  Frame();
  EXPECT_TRUE(In().GetButtonDown("Jump"));
}

TEST_F(SdlInputMapperTest, LosingFocusLetsGoOfEverythingHeld) {
  UseMapper(false);
  Key(SDL_SCANCODE_W, true);
  Button(SDL_BUTTON_LEFT, true, 10, 10);
  Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f);
  Stick(SDL_CONTROLLER_AXIS_LEFTX, 32767);
  Frame();
  // These two make sure that something is held before the release; otherwise the checks after it
  // could pass without proving anything.
  ASSERT_TRUE(In().GetKey(engine::KeyCode::W));
  ASSERT_FLOAT_EQ(In().GetAxisRaw("Horizontal"), 1.0f);

  // Called directly, with no window event; the frame after it lets the game see the change.
  mapper->ReleaseAll();
  Frame();
  EXPECT_FALSE(In().GetKey(engine::KeyCode::W));
  EXPECT_FALSE(In().GetMouseButton(0));
  EXPECT_FLOAT_EQ(In().GetAxisRaw("Horizontal"), 0.0f);
  EXPECT_FLOAT_EQ(In().GetAxisRaw("Vertical"), 0.0f);
  // A touch still listed must be Canceled, not Ended, so that it does not pass for a finger lifted
  // on purpose.
  for (int i = 0; i < In().TouchCount(); ++i) EXPECT_EQ(In().GetTouch(i).Phase, engine::TouchPhase::Canceled);
}

}  // namespace
