/*
 * Checks the input state that a game reads each frame: keys, mouse, smoothed axes, named buttons,
 * touches and the cursor and screen settings. Feed calls and axis holds queue changes, and
 * BeginFrame latches them, so a test feeds first, advances a frame and then queries. Edges such as
 * GetKeyDown hold for one frame, and when several changes of a key arrive together they are spread
 * over frames so that none is lost. Cursor and screen settings skip this queue and apply at once.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace engine {
namespace {

constexpr float DT = 1.0f / 60.0f;

class InputTest : public ::testing::Test {
 protected:
  // Each call latches what was fed before it, so a test that needs an edge must query right after
  // the frame that produces it.
  void Frames(int count, float dt = DT) {
    for (int i = 0; i < count; ++i) input.BeginFrame(dt);
  }
  Input input;
};

TEST_F(InputTest, KeyEdgesLastExactlyOneFrame) {
  input.FeedKey(KeyCode::W, true);
  EXPECT_FALSE(input.GetKey(KeyCode::W)) << "fed input waits for the next frame";
  Frames(1);
  EXPECT_TRUE(input.GetKey(KeyCode::W));
  EXPECT_TRUE(input.GetKeyDown(KeyCode::W));
  EXPECT_FALSE(input.GetKeyUp(KeyCode::W));
  Frames(1);
  EXPECT_TRUE(input.GetKey(KeyCode::W));
  EXPECT_FALSE(input.GetKeyDown(KeyCode::W));
  input.FeedKey(KeyCode::W, false);
  Frames(1);
  EXPECT_FALSE(input.GetKey(KeyCode::W));
  EXPECT_TRUE(input.GetKeyUp(KeyCode::W));
  Frames(1);
  EXPECT_FALSE(input.GetKeyUp(KeyCode::W));
  EXPECT_FALSE(input.GetKeyDown(KeyCode::W));
}

TEST_F(InputTest, ATapShorterThanAFrameIsHeldForOneFrame) {
  input.FeedKey(KeyCode::E, true);
  // The repeated press adds no second edge; the checks below see one down frame and one up frame.
  input.FeedKey(KeyCode::E, true);  // key repeat
  input.FeedKey(KeyCode::E, false);
  Frames(1);
  EXPECT_TRUE(input.GetKeyDown(KeyCode::E));
  EXPECT_TRUE(input.GetKey(KeyCode::E));
  EXPECT_FALSE(input.GetKeyUp(KeyCode::E));
  // Nothing new is fed here: the release queued before the first frame was held back so that the
  // press could be seen.
  Frames(1);
  EXPECT_TRUE(input.GetKeyUp(KeyCode::E));
  EXPECT_FALSE(input.GetKey(KeyCode::E));
  EXPECT_FALSE(input.GetKeyDown(KeyCode::E));
  Frames(1);
  EXPECT_FALSE(input.GetKeyUp(KeyCode::E));

  // A release and press of a held key, before one frame: up for a frame, then down again.
  input.FeedKey(KeyCode::Q, true);
  Frames(1);
  input.FeedKey(KeyCode::Q, false);
  input.FeedKey(KeyCode::Q, true);
  // The release takes this frame and the press waits for the next, so both edges can be observed.
  Frames(1);
  EXPECT_TRUE(input.GetKeyUp(KeyCode::Q));
  EXPECT_FALSE(input.GetKey(KeyCode::Q));
  Frames(1);
  EXPECT_TRUE(input.GetKeyDown(KeyCode::Q));
  EXPECT_TRUE(input.GetKey(KeyCode::Q));
}

TEST_F(InputTest, KeysOutsideTheEnumerationAreRefused) {
  const KeyCode bogus = static_cast<KeyCode>(KEY_CODE_COUNT + 7);
  // None is a member of the enumeration but still cannot be pressed.
  EXPECT_FALSE(input.FeedKey(KeyCode::None, true));
  EXPECT_FALSE(input.FeedKey(bogus, true));
  EXPECT_FALSE(input.FeedKey(static_cast<KeyCode>(-1), true));
  Frames(1);
  // Queries accept values outside the range and answer false, so callers need no check of their
  // own.
  EXPECT_FALSE(input.GetKey(bogus));
  EXPECT_FALSE(input.GetKeyDown(static_cast<KeyCode>(-1)));
}

TEST_F(InputTest, KeyAxesReachFullAfterAThirdOfASecondAndFallBack) {
  struct Case {
    KeyCode key;
    const char* axis;
    float sign;
  };
  const Case cases[] = {{KeyCode::D, "Horizontal", 1},  {KeyCode::RightArrow, "Horizontal", 1},
                        {KeyCode::A, "Horizontal", -1}, {KeyCode::LeftArrow, "Horizontal", -1},
                        {KeyCode::W, "Vertical", 1},    {KeyCode::UpArrow, "Vertical", 1},
                        {KeyCode::S, "Vertical", -1},   {KeyCode::DownArrow, "Vertical", -1}};
  for (const Case& c : cases) {
    // A fresh Input per case keeps the smoothed value of one key from leaking into the next.
    Input in;
    in.FeedKey(c.key, true);
    in.BeginFrame(DT);
    EXPECT_EQ(in.GetAxisRaw(c.axis), c.sign) << KeyCodeName(c.key);
    // Reaching 1 in a third of a second means a rate of 3 per second, which is 3 / 60 = 0.05 per
    // frame.
    EXPECT_NEAR(in.GetAxis(c.axis), c.sign * 0.05f, 1e-6f) << KeyCodeName(c.key);
    // Starts at 1 because one frame has already run: 18 more make 19, and 19 * 0.05 = 0.95 is
    // still short of full.
    for (int i = 1; i < 19; ++i) in.BeginFrame(DT);
    EXPECT_LT(std::fabs(in.GetAxis(c.axis)), 1.0f) << KeyCodeName(c.key) << " after 19 frames";
    in.BeginFrame(DT);
    // Compared exactly, so the twentieth step has to land on the limit itself and not on a sum
    // that is slightly off.
    EXPECT_EQ(in.GetAxis(c.axis), c.sign) << KeyCodeName(c.key) << " after 20 frames";

    in.FeedKey(c.key, false);
    in.BeginFrame(DT);
    EXPECT_EQ(in.GetAxisRaw(c.axis), 0.0f);
    EXPECT_NEAR(in.GetAxis(c.axis), c.sign * 0.95f, 1e-6f);
    // One frame after the release has run already, so 19 more complete the 20 that lead back to 0.
    for (int i = 1; i < 20; ++i) in.BeginFrame(DT);
    EXPECT_EQ(in.GetAxis(c.axis), 0.0f) << KeyCodeName(c.key) << " released";
  }
}

TEST(KeyAxisSmoothing, TakesAThirdOfASecondAtCommonFrameRates) {
  for (int hz : {30, 60, 120, 144, 240}) {
    Input input;
    input.FeedKey(KeyCode::D, true);
    // A third of the frame rate, rounded up: 144 Hz gives 48 frames. The rates listed here divide
    // evenly, so the rounding would matter for an added rate such as 100, which gives 34.
    const int frames = hz / 3 + (hz % 3 != 0);
    for (int i = 0; i < frames - 1; ++i) input.BeginFrame(1.0f / static_cast<float>(hz));
    EXPECT_LT(input.GetAxis("Horizontal"), 1.0f) << hz << " Hz";
    input.BeginFrame(1.0f / static_cast<float>(hz));
    EXPECT_EQ(input.GetAxis("Horizontal"), 1.0f) << hz << " Hz";
  }
}

TEST_F(InputTest, AKeyAxisSnapsToZeroWhenItReverses) {
  input.FeedKey(KeyCode::D, true);
  Frames(10);
  EXPECT_NEAR(input.GetAxis("Horizontal"), 0.5f, 1e-6f);
  input.FeedKey(KeyCode::D, false);
  input.FeedKey(KeyCode::A, true);
  Frames(1);
  EXPECT_EQ(input.GetAxisRaw("Horizontal"), -1.0f);
  // The value drops from 0.5 to 0 and then takes one step the other way. Without the snap it would
  // be 0.45 here.
  EXPECT_NEAR(input.GetAxis("Horizontal"), -0.05f, 1e-6f);

  // Opposite keys together cancel; the arrow and the letter together count once.
  input.FeedKey(KeyCode::D, true);
  input.FeedKey(KeyCode::LeftArrow, true);
  Frames(1);
  // D pulls one way while A and the left arrow both pull the other. The sum is 0 and not -1, so
  // two keys for the same direction weigh no more than one.
  EXPECT_EQ(input.GetAxisRaw("Horizontal"), 0.0f);
  input.FeedKey(KeyCode::D, false);
  Frames(1);
  EXPECT_EQ(input.GetAxisRaw("Horizontal"), -1.0f);
  EXPECT_EQ(input.GetAxisRaw("Vertical"), 0.0f);
}

TEST_F(InputTest, SmoothingStandsStillOnPausedOrBrokenFrameTimes) {
  input.FeedKey(KeyCode::W, true);
  Frames(4);
  const float before = input.GetAxis("Vertical");
  // None of these four frame times may move the axis, which stands at about 0.2 after four frames.
  // The raw value ignores frame time and stays at 1.
  input.BeginFrame(0.0f);
  input.BeginFrame(-1.0f);
  input.BeginFrame(std::numeric_limits<float>::quiet_NaN());
  input.BeginFrame(std::numeric_limits<float>::infinity());
  EXPECT_EQ(input.GetAxis("Vertical"), before);
  EXPECT_EQ(input.GetAxisRaw("Vertical"), 1.0f);
}

TEST_F(InputTest, MouseAxesAreTheFramesMovementTimesATenth) {
  input.FeedMouseMove({10, -5});
  input.FeedMouseMove({2, 0});
  Frames(1);
  // The two moves add up to 12 before scaling: 12 * 0.1 = 1.2, and -5 * 0.1 = -0.5 for the other
  // axis. MouseDelta keeps the unscaled sum.
  EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 1.2f);
  EXPECT_FLOAT_EQ(input.GetAxisRaw("Mouse X"), 1.2f);
  EXPECT_FLOAT_EQ(input.GetAxis("Mouse Y"), -0.5f);
  EXPECT_EQ(input.MouseDelta(), Vector2(12, -5));
  // Movement belongs to one frame, so a frame without moves reads 0 again.
  Frames(1);
  EXPECT_EQ(input.GetAxis("Mouse X"), 0.0f);
  EXPECT_EQ(input.GetAxis("Mouse Y"), 0.0f);
  EXPECT_FALSE(input.FeedMouseMove({std::numeric_limits<float>::quiet_NaN(), 0}));
  Frames(1);
  EXPECT_EQ(input.GetAxis("Mouse X"), 0.0f);
}

TEST_F(InputTest, AHeldAxisOverridesKeysAndMouseUntilReleased) {
  input.FeedKey(KeyCode::D, true);
  input.FeedMouseMove({50, 0});
  EXPECT_TRUE(input.HoldAxis("Horizontal", -0.5f));
  EXPECT_TRUE(input.HoldAxis("Mouse X", 2.0f));
  EXPECT_EQ(input.GetAxis("Horizontal"), 0.0f) << "holds apply at the next frame";
  Frames(1);
  EXPECT_EQ(input.GetAxisRaw("Horizontal"), -0.5f);
  // A held value is not smoothed: it arrives in full on the first frame, where a key would have
  // given 0.05. The mouse hold of 2 shows that holds may go beyond 1.
  EXPECT_EQ(input.GetAxis("Horizontal"), -0.5f);
  EXPECT_EQ(input.GetAxis("Mouse X"), 2.0f);
  Frames(30);
  EXPECT_EQ(input.GetAxis("Horizontal"), -0.5f);
  EXPECT_EQ(input.GetAxis("Mouse X"), 2.0f);

  // The D key is still down, so a hold of 0 must be told apart from having no hold.
  EXPECT_TRUE(input.HoldAxis("Horizontal", 0.0f));
  Frames(1);
  EXPECT_EQ(input.GetAxis("Horizontal"), 0.0f) << "holding 0 still overrides the key";

  // Sets a negative value again, so that the release below has a direction to reverse from.
  EXPECT_TRUE(input.HoldAxis("Horizontal", -0.5f));
  Frames(1);
  EXPECT_TRUE(input.ReleaseAxis("Horizontal"));
  EXPECT_TRUE(input.ReleaseAxis("Mouse X"));
  Frames(1);
  // Back to the key: reversing from -0.5 snaps to 0 and steps towards 1.
  EXPECT_EQ(input.GetAxisRaw("Horizontal"), 1.0f);
  EXPECT_NEAR(input.GetAxis("Horizontal"), 0.05f, 1e-6f);
  EXPECT_EQ(input.GetAxis("Mouse X"), 0.0f);

  // Axis names are case sensitive. The refused calls leave no hold behind, so the key's ramp
  // simply goes on from 0.05 to 0.1.
  EXPECT_FALSE(input.HoldAxis("horizontal", 1.0f));
  EXPECT_FALSE(input.HoldAxis("Horizontal", std::numeric_limits<float>::quiet_NaN()));
  EXPECT_FALSE(input.HoldAxis("Horizontal", std::numeric_limits<float>::infinity()));
  EXPECT_FALSE(input.ReleaseAxis("Fire1"));
  Frames(1);
  EXPECT_NEAR(input.GetAxis("Horizontal"), 0.1f, 1e-6f);
}

TEST_F(InputTest, JumpIsTheSpaceKey) {
  EXPECT_TRUE(Input::IsButtonName("Jump"));
  // Button and axis names must match exactly, including case and spaces.
  EXPECT_FALSE(Input::IsButtonName("jump"));
  EXPECT_TRUE(Input::IsAxisName("Mouse Y"));
  EXPECT_FALSE(Input::IsAxisName("MouseY"));
  input.FeedKey(KeyCode::Space, true);
  Frames(1);
  EXPECT_TRUE(input.GetButton("Jump"));
  EXPECT_TRUE(input.GetButtonDown("Jump"));
  input.FeedKey(KeyCode::Space, false);
  Frames(1);
  EXPECT_FALSE(input.GetButton("Jump"));
  EXPECT_TRUE(input.GetButtonUp("Jump"));
}

TEST_F(InputTest, UnknownNamesAreAProgrammerError) {
  // In debug builds the call must end the process with a message containing the given text; in
  // release builds the statement just runs.
  EXPECT_DEBUG_DEATH(input.GetAxis("Fire1"), "GetAxis");
  EXPECT_DEBUG_DEATH(input.GetButton("Fire1"), "GetButton");
}

TEST_F(InputTest, MouseButtonsHaveEdgesAndPositionIsLatched) {
  EXPECT_TRUE(input.FeedMouseButton(0, true));
  // Valid buttons run from 0 to MOUSE_BUTTON_COUNT - 1, so the count itself is the first refused
  // index.
  EXPECT_FALSE(input.FeedMouseButton(Input::MOUSE_BUTTON_COUNT, true));
  EXPECT_FALSE(input.FeedMouseButton(-1, true));
  EXPECT_TRUE(input.FeedMousePosition({100, 200}));
  EXPECT_EQ(input.MousePosition(), Vector2(0, 0));
  Frames(1);
  EXPECT_TRUE(input.GetMouseButton(0));
  EXPECT_TRUE(input.GetMouseButtonDown(0));
  EXPECT_FALSE(input.GetMouseButton(1));
  // Reading a button outside the range gives false, unlike an unknown axis or button name.
  EXPECT_FALSE(input.GetMouseButton(-1));
  EXPECT_FALSE(input.GetMouseButton(99));
  EXPECT_EQ(input.MousePosition(), Vector2(100, 200));
  EXPECT_EQ(input.GetAxis("Mouse X"), 0.0f) << "a new position is not a movement";
  input.FeedMouseButton(0, false);
  Frames(1);
  EXPECT_TRUE(input.GetMouseButtonUp(0));
  // A refused position leaves the last good one in place.
  EXPECT_FALSE(input.FeedMousePosition({std::numeric_limits<float>::infinity(), 0}));
  Frames(1);
  EXPECT_EQ(input.MousePosition(), Vector2(100, 200));
}

TEST_F(InputTest, ReleaseAllLetsGoOfEverythingAtTheNextFrame) {
  input.FeedKey(KeyCode::W, true);
  input.FeedMouseButton(1, true);
  input.FeedTouch(3, TouchPhase::Began, {10, 10});
  Frames(1);
  input.FeedKey(KeyCode::LeftShift, true);  // queued, not yet latched
  // The pending press of LeftShift is not dropped: it shows as down in the next frame and as up in
  // the one after, while W, already latched, goes up at once.
  input.ReleaseAll();
  Frames(1);
  EXPECT_TRUE(input.GetKeyUp(KeyCode::W));
  EXPECT_TRUE(input.GetMouseButtonUp(1));
  EXPECT_TRUE(input.GetKeyDown(KeyCode::LeftShift));
  ASSERT_EQ(input.TouchCount(), 1);
  // The touch ends as Canceled and not Ended, so game code can tell it from a lifted finger. It
  // stays listed for this one frame.
  EXPECT_EQ(input.GetTouch(0).Phase, TouchPhase::Canceled);
  Frames(1);
  EXPECT_TRUE(input.GetKeyUp(KeyCode::LeftShift));
  EXPECT_EQ(input.TouchCount(), 0);
  EXPECT_FALSE(input.GetKey(KeyCode::W));
}

TEST(InputSettings, CursorAndScreenHaveDefaultsAndRefuseBadSizes) {
  Input input;
  EXPECT_FALSE(input.CursorLocked());
  EXPECT_TRUE(input.CursorVisible());
  input.SetCursorLocked(true);
  input.SetCursorVisible(false);
  EXPECT_TRUE(input.CursorLocked());
  EXPECT_FALSE(input.CursorVisible());
  EXPECT_EQ(input.ScreenWidth(), 1280);
  EXPECT_EQ(input.ScreenHeight(), 720);
  EXPECT_TRUE(input.SetScreenSize(800, 600));
  // One bad dimension refuses the whole call, so width and height both keep their earlier values.
  EXPECT_FALSE(input.SetScreenSize(0, 600));
  EXPECT_FALSE(input.SetScreenSize(800, -1));
  EXPECT_EQ(input.ScreenWidth(), 800);
  EXPECT_EQ(input.ScreenHeight(), 600);
}

TEST(InputCurrent, IsWhatTheOwnerSetAndClearsWhenThatInstanceGoes) {
  auto owned = std::make_unique<Input>();
  Input other;
  Input::SetCurrent(owned.get());
  EXPECT_EQ(Input::Current(), owned.get());
  // Destroying the current instance clears the global pointer, so Current cannot be left dangling.
  owned.reset();
  EXPECT_EQ(Input::Current(), nullptr);
  Input::SetCurrent(&other);
  { Input standalone; }
  // The destruction of an instance that is not current must leave the pointer alone.
  EXPECT_EQ(Input::Current(), &other);
  // Clears the shared pointer so that the next test does not inherit it.
  Input::SetCurrent(nullptr);
}

}  // namespace
}  // namespace engine
