// The game scene in the real `velka` window, driven through the automation protocol as a tool
// would: after the wake-up, the player is put into three rooms of the house and each view is
// written with the "screenshot" command to <build>/screenshots/rooms/<room>.png. Each picture
// must show a lit room, not a black or flat frame, and no two rooms may look alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/automation/json_line.h"
#include "tests/app/window/gl_frontend.h"
#include "tests/app/window/screenshot_analysis.h"
#include "tests/app/window/velka_process.h"

namespace {

constexpr int WIDTH = 960;
constexpr int HEIGHT = 540;
// Day one comes after the wake-up animation and the days panel; far more frames than both take.
constexpr int DAY_ONE_FRAME_BUDGET = 1800;
constexpr int FRAMES_PER_CHECK = 30;
// Frames in a room before its picture, for the view to follow the player to the new place.
constexpr int SETTLE_FRAMES = 5;

// Rooms of tools/house/README.md. Each standpoint is clear of the furniture and looks across the
// room, away from the walls (yaw: degrees clockwise from north).
struct Room {
  const char* name;
  float x, y, z, yaw;
};
const Room ROOMS[] = {
    {"bedroom", -4.8f, 3.0f, 0.5f, 225.0f},       // north-east corner: the bed, the wardrobe, both windows
    {"kitchen", 7.2f, 0.0f, 0.55f, 315.0f},       // south-east corner: the table, the fridge, the counter
    {"living_room", -4.2f, 0.0f, -4.7f, 310.0f},  // south-east corner: the sofa, the fireplace, the armchair
};

// The area of the picture the 3-D view alone fills: the on-screen buttons sit on the right and
// the test banner at the bottom.
const engine::Rect VIEW{0.0f, HEIGHT * 0.1f, WIDTH * 0.8f, HEIGHT * 0.9f};
// A room lit by its lamp, measured on the view (0..255 brightness). Facing a bare wall, or the
// bedroom with its lamp off, fails the contrast or the standing-out share by a wide margin.
constexpr double MIN_MEAN_BRIGHTNESS = 10.0;
// The brightest and the darkest cell of a 4 × 4 grid differ by this much...
constexpr double MIN_CELL_CONTRAST = 15.0;
// ...and this share of the view stands out from its most common colour (the walls).
constexpr double MIN_STANDING_OUT = 0.03;
// Colour steps that count as standing out or as a difference: the rooms are dim.
constexpr int DIM_THRESHOLD = 24;
// Two rooms differ in at least this share of the view; one view with and without its lamp
// differs in less.
constexpr double MIN_DIFFERENT = 0.1;

std::string Num(float v) { return engine::ToJsonLine(engine::Value(v)); }

class RoomScreenshots : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testing_support::HasDisplay()) GTEST_SKIP() << "no display; run under xvfb-run -a";
    folder = std::filesystem::path(::testing::TempDir()) / "velka-rooms";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    log = (folder / "velka.log").string();
    std::string error;
    ASSERT_TRUE(velka.Start(VELKA_EXECUTABLE,
                            {"--windowed", "--width", std::to_string(WIDTH), "--height", std::to_string(HEIGHT),
                             "--automation", "--scene", "SampleScene", "--seed", "5", "--lang", "EN", "--prefs-dir",
                             (folder / "prefs").string()},
                            {}, log, error))
        << error;
    running = true;
  }
  void TearDown() override {
    if (!running) return;
    Ask(R"({"cmd":"quit"})");
    EXPECT_EQ(velka.Finish(), 0) << "log: " << log;
  }

  // One command whose answer must be ok.
  engine::Value Ask(const std::string& command) {
    std::string line;
    engine::Value answer;
    std::string error;
    if (!velka.Ask(command, line) || !engine::ParseJsonLine(line, answer, error)) {
      ADD_FAILURE() << command << " got no answer (\"" << line << "\"); log: " << log;
      return engine::Value();
    }
    const engine::Value* ok = answer.Find("ok");
    EXPECT_TRUE(ok && ok->AsBool()) << command << " -> " << line;
    return answer;
  }
  bool Active(const std::string& path) {
    const engine::Value answer = Ask(R"({"cmd":"find","path":")" + path + R"("})");
    const engine::Value* active = answer.Find("active");
    return active && active->AsBool();
  }
  bool PlayerField(const std::string& component, const std::string& field) {
    const engine::Value answer =
        Ask(R"({"cmd":"get","path":"Player","component":")" + component + R"(","field":")" + field + R"("})");
    const engine::Value* value = answer.Find("value");
    return value && value->AsBool();
  }
  // Day one: the days panel was shown and has gone, the controls are up and the player may walk.
  bool StepUntilDayOne() {
    bool panelShown = false;
    for (int frames = 0; frames < DAY_ONE_FRAME_BUDGET; frames += FRAMES_PER_CHECK) {
      Ask(R"({"cmd":"step","frames":)" + std::to_string(FRAMES_PER_CHECK) + "}");
      const bool panel = Active("Canvas/DaysPanel/Panel");
      panelShown = panelShown || panel;
      if (panelShown && !panel && Active("Canvas/Controls") && !PlayerField("FPSControllerPlayer", "IsBlockFpsController")) {
        return true;
      }
    }
    return false;
  }

  std::filesystem::path folder;
  std::string log;
  testing_support::VelkaProcess velka;
  bool running = false;
};

TEST_F(RoomScreenshots, EachRoomOfTheHouseIsDrawnLitAndUnlikeTheOthers) {
  ASSERT_TRUE(StepUntilDayOne()) << "day one did not begin within " << DAY_ONE_FRAME_BUDGET << " frames";
  // Velka is sent down to the basement's storage room, out of sight and reach of every view.
  Ask(R"({"cmd":"teleport","path":"Velka","position":[-2,-2,4]})");

  const std::filesystem::path shots = std::filesystem::path(VELKA_SCREENSHOT_DIR) / "rooms";
  std::vector<app::window::Screenshot> pictures;
  for (const Room& room : ROOMS) {
    SCOPED_TRACE(room.name);
    const std::string png = (shots / (std::string(room.name) + ".png")).string();
    std::filesystem::remove(png);
    Ask(R"({"cmd":"teleport","path":"Player","position":[)" + Num(room.x) + "," + Num(room.y) + "," + Num(room.z) +
        R"(],"rotation":[0,)" + Num(room.yaw) + ",0]}");
    Ask(R"({"cmd":"step","frames":)" + std::to_string(SETTLE_FRAMES) + "}");
    const engine::Value answer = Ask(R"({"cmd":"screenshot","file":")" + png + R"("})");
    EXPECT_EQ(answer.Find("file") ? answer.Find("file")->AsString() : "", png);

    // The view is the player's, where it was put, alive.
    engine::Vector3 at{0.0f};
    const engine::Value player = Ask(R"({"cmd":"find","path":"Player"})");
    ASSERT_TRUE(player.Find("position") && player.Find("position")->ToVector3(at));
    EXPECT_NEAR(at.x, room.x, 0.2f);
    EXPECT_NEAR(at.y, room.y, 0.2f);
    EXPECT_NEAR(at.z, room.z, 0.2f);
    EXPECT_TRUE(Active("Player/MainCamera"));
    EXPECT_FALSE(PlayerField("PlayerState", "PlayerDiedState"));

    app::window::Screenshot shot;
    std::string error;
    ASSERT_TRUE(testing_support::LoadPng(png, shot, error)) << error;
    ASSERT_EQ(shot.Width, WIDTH);
    ASSERT_EQ(shot.Height, HEIGHT);
    EXPECT_FALSE(testing_support::IsSingleColour(shot));
    const double mean = testing_support::MeanBrightness(shot, VIEW);
    double darkest = 255.0, brightest = 0.0;
    for (int row = 0; row < 4; ++row) {
      for (int column = 0; column < 4; ++column) {
        const engine::Rect cell{VIEW.x + VIEW.width * column / 4.0f, VIEW.y + VIEW.height * row / 4.0f, VIEW.width / 4.0f,
                                VIEW.height / 4.0f};
        const double b = testing_support::MeanBrightness(shot, cell);
        darkest = std::min(darkest, b);
        brightest = std::max(brightest, b);
      }
    }
    const double viewPixels = static_cast<double>(VIEW.width) * VIEW.height;
    const double standingOut = testing_support::CountStandingOut(shot, VIEW, DIM_THRESHOLD) / viewPixels;
    std::cout << room.name << ": mean brightness " << mean << ", cells " << darkest << ".." << brightest << ", "
              << standingOut * 100.0 << "% stand out (" << png << ")\n";
    EXPECT_GE(mean, MIN_MEAN_BRIGHTNESS) << "too dark: " << png;
    EXPECT_GE(brightest - darkest, MIN_CELL_CONTRAST) << "flat: " << png;
    EXPECT_GE(standingOut, MIN_STANDING_OUT) << "no structure: " << png;
    pictures.push_back(std::move(shot));
  }
  ASSERT_EQ(pictures.size(), std::size(ROOMS));
  const double viewPixels = static_cast<double>(VIEW.width) * VIEW.height;
  for (size_t a = 0; a < pictures.size(); ++a) {
    for (size_t b = a + 1; b < pictures.size(); ++b) {
      const double different = testing_support::CountDifferent(pictures[a], pictures[b], VIEW, DIM_THRESHOLD) / viewPixels;
      std::cout << ROOMS[a].name << " / " << ROOMS[b].name << ": " << different * 100.0 << "% differ\n";
      EXPECT_GE(different, MIN_DIFFERENT) << ROOMS[a].name << " and " << ROOMS[b].name << " look alike";
    }
  }
}

}  // namespace
