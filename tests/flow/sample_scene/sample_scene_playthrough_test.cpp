// The shipped game scene, started straight into it as `velka --scene SampleScene` does: the
// wake-up in the bedroom, the days panel, the controls, a short walk out of the bedroom and a
// longer one down the stairs to the kitchen, a pick-up with the hand key, and the old woman: her
// walk along the route, a death at her hands with the next day's panel, all five deaths and the
// new game after them, and a hiding place that keeps the player out of her reach.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "app/game_runtime.h"
#include "engine/automation/automation_server.h"
#include "engine/automation/json_line.h"
#include "engine/core/engine.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_path.h"
#include "engine/navigation/navigation_system.h"
#include "flow/data_static.h"
#include "tests/support/automation_answer.h"

namespace {

constexpr const char* DAYS_PANEL = "Canvas/DaysPanel/Panel";
constexpr const char* DAYS_STATUS = "Canvas/DaysPanel/Panel/Status";
constexpr const char* CONTROLS = "Canvas/Controls";
constexpr const char* HAND_BUTTON = "Canvas/Controls/HandControl/HandButton";
constexpr const char* MAIN_CAMERA = "Player/MainCamera";
constexpr const char* PLAYER = "Player";
constexpr const char* IN_HAND = "Player/MainCamera/RightHand/Pliers";
constexpr const char* VELKA = "Velka";
constexpr const char* ROUTE = "house_geometry/velka_route/p";
// Her object stands this far above the floor (her agent's base offset).
constexpr float VELKA_BASE_OFFSET = 1.0f;
// Where the player wakes and revives: the bedroom, facing south.
constexpr float START_X = -5.0f;
constexpr float START_Z = -0.4f;
// The bedroom floor's height and the middle of the bedroom door.
constexpr float UPSTAIRS_FLOOR = 3.0f;
constexpr float DOOR_X = -3.5f;
constexpr float DOOR_Z = -2.8f;

class SampleScenePlaythrough : public ::testing::Test {
 protected:
  void SetUp() override { Launch(); }
  // A new run of the game, as a new start of the executable.
  void Launch() {
    _runtime.reset();
    std::error_code ec;
    if (!_prefs.empty()) std::filesystem::remove_all(_prefs, ec);
    static std::atomic<int> counter{0};
    _prefs = std::filesystem::temp_directory_path() /
             ("velka_sample_scene_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    std::filesystem::remove_all(_prefs);
    app::AppOptions options;
    options.headless = true;
    options.automation = true;
    options.scene = "SampleScene";
    options.seed = 11;
    options.lang = "EN";
    options.prefsDir = _prefs.string();
    // Keyboard and mouse: what the runtime sets for a desktop start.
    DataStatic::IsMobileDevice = false;
    _runtime = std::make_unique<app::GameRuntime>(options);
    std::string error;
    ASSERT_TRUE(_runtime->Start(error)) << error;
  }
  void TearDown() override {
    _runtime.reset();
    DataStatic::IsMobileDevice = true;
    std::error_code ec;
    std::filesystem::remove_all(_prefs, ec);
  }

  engine::Value Ask(const std::string& line) { return testing_support::AskOk(_runtime->Automation(), line); }
  double Step(int frames = 1) {
    const engine::Value answer = Ask(R"({"cmd":"step","frames":)" + std::to_string(frames) + "}");
    const engine::Value* time = answer.Find("time");
    return time ? time->AsNumber() : 0.0;
  }
  // Steps frame by frame until the condition holds; the game seconds it took, or -1 after
  // maxSeconds worth of frames (counted in frames, so that a paused game cannot hang the test).
  template <class Condition>
  double StepUntil(Condition condition, double maxSeconds) {
    const double start = Step(0);
    const int frames = static_cast<int>(maxSeconds * 60.0);
    for (int i = 0; i <= frames; ++i) {
      if (condition()) return Step(0) - start;
      Step();
    }
    return -1.0;
  }
  engine::Value Find(const std::string& path) { return Ask(R"({"cmd":"find","path":")" + path + R"("})"); }
  bool Active(const std::string& path) {
    const engine::Value answer = Find(path);
    const engine::Value* active = answer.Find("active");
    return active && active->AsBool();
  }
  engine::Vector3 Position(const std::string& path) {
    engine::Vector3 p{0.0f};
    Find(path).Find("position")->ToVector3(p);
    return p;
  }
  engine::Value Get(const std::string& path, const std::string& component, const std::string& field) {
    const engine::Value answer =
        Ask(R"({"cmd":"get","path":")" + path + R"(","component":")" + component + R"(","field":")" + field + R"("})");
    const engine::Value* value = answer.Find("value");
    return value ? *value : engine::Value();
  }
  void Axis(const std::string& name, double value) {
    Ask(R"({"cmd":"axis","name":")" + name + R"(","value":)" + std::to_string(value) + "}");
  }
  void Release(const std::string& name) { Ask(R"({"cmd":"axis","name":")" + name + R"(","value":null})"); }
  void PressKey(const std::string& key) {
    Ask(R"({"cmd":"key","key":")" + key + R"(","state":"down"})");
    Step(1);
    Ask(R"({"cmd":"key","key":")" + key + R"(","state":"up"})");
    Step(1);
  }
  void Teleport(const std::string& path, float x, float y, float z, float yaw) {
    Ask(R"({"cmd":"teleport","path":")" + path + R"(","position":[)" + std::to_string(x) + "," + std::to_string(y) + "," +
        std::to_string(z) + R"(],"rotation":[0,)" + std::to_string(yaw) + ",0]}");
  }
  bool PlayerDead() { return Get(PLAYER, "PlayerState", "PlayerDiedState").AsBool(); }
  engine::NavMeshAgent* VelkaAgent() {
    engine::SceneObject* velka = _runtime->Automation().FindPath(VELKA);
    return velka ? velka->GetComponent<engine::NavMeshAgent>() : nullptr;
  }
  static float FloorDistance(const engine::Vector3& a, const engine::Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }
  bool CanMove() { return !Get(PLAYER, "FPSControllerPlayer", "IsBlockFpsController").AsBool(); }
  // Where the player's body faces on the floor, degrees clockwise from north.
  float PlayerYaw() {
    const engine::Vector3 forward = _runtime->Automation().FindPath(PLAYER)->GetTransform().Forward();
    return std::atan2(forward.x, forward.z) * 57.29578f;
  }
  // Puts her across the bedroom from the player's start, facing him: she sees him at once.
  void VelkaAcrossTheBedroom() { Teleport(VELKA, START_X, UPSTAIRS_FLOOR + VELKA_BASE_OFFSET, -4.5f, 0.0f); }
  // After a death: the interstitial, if one is shown, is closed by the player once it can be;
  // false when neither it nor the days panel came.
  bool CloseTheInterstitialBetweenDays() {
    bool adOpen = false;
    const double took = StepUntil(
        [&] {
          const engine::Value ads = Ask(R"({"cmd":"ads"})");
          adOpen = ads.Find("showing")->AsBool() && ads.Find("closeButton")->AsBool();
          return adOpen || Active(DAYS_PANEL);
        },
        20.0);
    if (took < 0.0) return false;
    if (adOpen) Ask(R"({"cmd":"ads","close":true})");
    return true;
  }
  // Until day one: the wake-up and the days panel are over, the player walks with the controls up.
  void WaitForDayOne() {
    ASSERT_GE(StepUntil([&] { return Active(DAYS_PANEL); }, 10.0), 0.0) << "the days panel never showed";
    EXPECT_EQ(Get(DAYS_STATUS, "Text", "text").AsString(), "5 days left to escape");
    ASSERT_GE(StepUntil([&] { return CanMove() && Active(MAIN_CAMERA) && Active(CONTROLS); }, 10.0), 0.0)
        << "day one did not begin: moves " << CanMove() << ", camera " << Active(MAIN_CAMERA) << ", controls "
        << Active(CONTROLS) << ", time " << Step(0);
    EXPECT_FALSE(Active(DAYS_PANEL));
  }

  std::filesystem::path _prefs;
  std::unique_ptr<app::GameRuntime> _runtime;
};

TEST_F(SampleScenePlaythrough, WakesInTheBedroomWithFiveDaysAndWalksToTheDoorOnTheFloor) {
  EXPECT_EQ(Ask(R"({"cmd":"scene"})").Find("scene")->AsString(), "SampleScene");
  const engine::Vector3 start = Position(PLAYER);
  EXPECT_NEAR(start.x, -5.0f, 0.05f);
  EXPECT_NEAR(start.z, -0.4f, 0.05f);
  Step(1);
  EXPECT_FALSE(CanMove()) << "the wake-up holds the player";
  EXPECT_FALSE(Active(MAIN_CAMERA)) << "the wake-up camera shows";
  WaitForDayOne();
  EXPECT_EQ(Get(PLAYER, "PlayerState", "FullLives").AsNumber(), 5.0);

  // Facing south down the room: forward to the door's line, then sideways (left is east) through it.
  struct Leg {
    const char* axis;
    double value;
    bool (*reached)(const engine::Vector3&);
  };
  const Leg legs[] = {{"Vertical", 1.0, [](const engine::Vector3& p) { return p.z <= DOOR_Z; }},
                      {"Horizontal", -1.0, [](const engine::Vector3& p) { return p.x >= DOOR_X; }}};
  float lowest = start.y, highest = start.y;
  for (const Leg& leg : legs) {
    Axis(leg.axis, leg.value);
    double took = StepUntil(
        [&] {
          engine::Vector3 p = Position(PLAYER);
          lowest = std::min(lowest, p.y);
          highest = std::max(highest, p.y);
          return leg.reached(p);
        },
        4.0);
    Release(leg.axis);
    EXPECT_GE(took, 0.0) << leg.axis << " leg did not arrive; at " << Position(PLAYER).x << ", " << Position(PLAYER).z;
  }
  Step(10);
  const engine::Vector3 end = Position(PLAYER);
  EXPECT_NEAR(end.z, DOOR_Z, 0.5f) << "through the doorway, not the wall";
  EXPECT_GT(end.x, DOOR_X - 0.2f);
  EXPECT_LT(end.x, DOOR_X + 1.0f);
  EXPECT_NEAR(lowest, UPSTAIRS_FLOOR, 0.1f);
  EXPECT_NEAR(highest, UPSTAIRS_FLOOR, 0.1f);
  EXPECT_NEAR(end.y, UPSTAIRS_FLOOR, 0.1f);
}

TEST_F(SampleScenePlaythrough, TheHandKeyPicksUpThePliersFromTheKitchenCounter) {
  WaitForDayOne();
  // In front of the kitchen's north counter, facing it, looking down at the pliers.
  Ask(R"({"cmd":"teleport","path":"Player","position":[6.0,0,4.3],"rotation":[0,0,0]})");
  Ask(R"({"cmd":"set","path":"Player","component":"FPSControllerPlayer","field":"cameraPitch","value":31.8})");
  Step(1);
  EXPECT_FALSE(Get("Items/Pliers", "PickItem", "IsHandled").AsBool());
  ASSERT_GE(StepUntil([&] { return Active(HAND_BUTTON); }, 1.0), 0.0) << "the hand button never offered the pliers";
  PressKey("E");
  Step(5);
  // Taken: it hangs in the right hand now, out of the scene's item group.
  EXPECT_FALSE(Find("Items/Pliers").Find("exists")->AsBool());
  ASSERT_TRUE(Find(IN_HAND).Find("exists")->AsBool());
  EXPECT_TRUE(Get(IN_HAND, "PickItem", "IsHandled").AsBool());
  EXPECT_EQ(Get(IN_HAND, "PickItem", "_itemName").AsString(), "pliers");
  const engine::Vector3 hand = Position("Player/MainCamera/RightHand");
  const engine::Vector3 pliers = Position(IN_HAND);
  EXPECT_LT(std::hypot(pliers.x - hand.x, pliers.y - hand.y, pliers.z - hand.z), 0.5f);

  // Thrown with the throw key: out of the hand, and the noise calls Velka.
  EXPECT_FALSE(Get(VELKA, "Velka", "_isAlarm").AsBool());
  PressKey("G");
  Step(2);
  EXPECT_FALSE(Find(IN_HAND).Find("exists")->AsBool()) << "still in the hand";
  EXPECT_TRUE(Get(VELKA, "Velka", "_isAlarm").AsBool()) << "the throw did not alarm Velka";
}

TEST_F(SampleScenePlaythrough, AVasePushedOffItsPlinthInTheFrontHallBreaksOnTheFloorWithASound) {
  WaitForDayOne();
  Ask(R"({"cmd":"audio"})");  // the wake-up's sounds
  // West of the front hall's vase, facing it, looking down at it.
  Ask(R"({"cmd":"teleport","path":"Player","position":[-0.3,0,-2.2],"rotation":[0,90,0]})");
  Ask(R"({"cmd":"set","path":"Player","component":"FPSControllerPlayer","field":"cameraPitch","value":26})");
  ASSERT_GE(StepUntil([&] { return Active(HAND_BUTTON); }, 1.0), 0.0) << "the hand button never offered the vase";
  EXPECT_TRUE(Active("Fragile/Vase3/Model"));
  PressKey("E");
  ASSERT_GE(StepUntil([&] { return !Active("Fragile/Vase3/Model"); }, 3.0), 0.0) << "the vase never broke";
  EXPECT_LT(Position("Fragile/Vase3").y, 0.3f) << "it lies on the floor";
  EXPECT_TRUE(Active("Canvas/Tips/Panel")) << "the tip to hide";
  // The noise calls her to the player.
  EXPECT_TRUE(Get(VELKA, "Velka", "_isAlarm").AsBool()) << "the broken vase did not alarm Velka";
  int breaks = 0;
  const engine::Value audio = Ask(R"({"cmd":"audio"})");
  for (const engine::Value& e : audio.Find("events")->AsArray()) {
    if (e.Find("source")->AsString() == "Fragile/Vase3" && e.Find("clip")->AsString() == "vase_break") ++breaks;
  }
  EXPECT_EQ(breaks, 1);
}

TEST_F(SampleScenePlaythrough, TheHandKeyHidesThePlayerInEveryIndoorHidingPlace) {
  WaitForDayOne();
  // One run per place.
  struct Case {
    const char* place;
    float x, y, z, yaw, pitch;  // where the player stands and looks from
  };
  const Case cases[] = {{"HidingPlaces/WardrobeBedroom", -4.8f, 3.0f, -4.0f, 180.0f, 10.0f},
                        {"HidingPlaces/WardrobeKids", -5.0f, 3.0f, 1.8f, 90.0f, 10.0f},
                        {"HidingPlaces/KitchenCupboard", 4.55f, 0.0f, 4.2f, 0.0f, 10.0f},
                        {"HidingPlaces/UnderBed", -5.0f, 3.0f, -0.4f, 270.0f, 45.0f}};
  bool first = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.place);
    if (!first) {
      Launch();
      WaitForDayOne();
    }
    first = false;
    Ask(R"({"cmd":"teleport","path":"Player","position":[)" + std::to_string(c.x) + "," + std::to_string(c.y) + "," +
        std::to_string(c.z) + R"(],"rotation":[0,)" + std::to_string(c.yaw) + ",0]}");
    Ask(R"({"cmd":"set","path":"Player","component":"FPSControllerPlayer","field":"cameraPitch","value":)" +
        std::to_string(c.pitch) + "}");
    ASSERT_GE(StepUntil([&] { return Active(HAND_BUTTON); }, 1.0), 0.0) << "the hand button never offered it";
    PressKey("E");
    const std::string inside = std::string(c.place) + "/HideCamera";
    EXPECT_GE(StepUntil([&] { return Active(inside); }, 2.0), 0.0) << "the view never went inside";
    EXPECT_FALSE(CanMove()) << "hiding blocks the controls";
    // The same key brings the player out again.
    Step(30);
    PressKey("E");
    EXPECT_GE(StepUntil([&] { return !Active(inside) && CanMove() && Active(MAIN_CAMERA); }, 2.0), 0.0)
        << "the hand key did not bring the player out";
  }
}


TEST_F(SampleScenePlaythrough, AfterTheWakeUpVelkaWalksHerRouteOnTheHouseFloors) {
  WaitForDayOne();
  engine::NavMeshAgent* agent = VelkaAgent();
  ASSERT_NE(agent, nullptr) << "no Velka with an agent in the scene";
  EXPECT_TRUE(agent->IsOnNavMesh()) << "her agent is off the navigation mesh";
  // Her route runs over both storeys: every point is reachable from where she stands.
  for (int i = 0; i < 8; ++i) {
    const engine::Vector3 point = Position(ROUTE + std::to_string(i));
    engine::NavPath path;
    EXPECT_TRUE(agent->CalculatePath(point, path)) << "route point " << i;
    EXPECT_EQ(path.Status, engine::NavPathStatus::Complete) << "route point " << i;
  }
  EXPECT_NEAR(Position(ROUTE + std::string("6")).y, UPSTAIRS_FLOOR, 0.01f);
  engine::Vector3 respawn{0.0f};
  Get(VELKA, "Velka", "RespawnPoint").ToVector3(respawn);
  EXPECT_LT(FloorDistance(respawn, Position(ROUTE + std::string("2"))), 0.01f) << "the third point is her respawn point";

  const engine::Vector3 start = Position(VELKA);
  float walked = 0.0f, lowest = 1e9f, highest = -1e9f;
  engine::Vector3 last = start;
  for (int frame = 0; frame < 600; ++frame) {
    Step();
    const engine::Vector3 p = Position(VELKA);
    walked += FloorDistance(p, last);
    last = p;
    lowest = std::min(lowest, p.y - VELKA_BASE_OFFSET);
    highest = std::max(highest, p.y - VELKA_BASE_OFFSET);
  }
  EXPECT_GT(FloorDistance(last, start), 2.0f) << "she did not leave her start";
  EXPECT_GT(walked, 15.0f) << "she walks at her speed";
  // Never below the ground floor nor above the upstairs floor: the stairs' ramp is the only way between.
  EXPECT_GT(lowest, -0.1f);
  EXPECT_LT(highest, UPSTAIRS_FLOOR + 0.1f);
  EXPECT_TRUE(agent->IsOnNavMesh());
  EXPECT_FALSE(PlayerDead());
}

TEST_F(SampleScenePlaythrough, VelkaSeesChasesAndKillsThePlayerWhoRevivesInTheBedroomWithADayLess) {
  WaitForDayOne();
  // Across the bedroom from the player, facing him, nothing between them.
  Teleport(VELKA, START_X, UPSTAIRS_FLOOR + VELKA_BASE_OFFSET, -4.5f, 0.0f);
  Step(1);
  EXPECT_TRUE(VelkaAgent()->IsOnNavMesh());
  const float apart = FloorDistance(Position(VELKA), Position(PLAYER));
  ASSERT_GT(apart, 3.5f) << "she must come to him";
  // Her sight widens to the hunting radius once she has seen him.
  const double hunting = Get(VELKA, "Velka", "BigLookradius").AsNumber();
  ASSERT_NE(Get(VELKA, "Velka", "Lookradius").AsNumber(), hunting);
  ASSERT_GE(StepUntil([&] { return Get(VELKA, "Velka", "Lookradius").AsNumber() == hunting || PlayerDead(); }, 2.0), 0.0)
      << "she never saw the player";
  ASSERT_GE(StepUntil([&] { return PlayerDead(); }, 6.0), 0.0) << "she never killed the player";
  EXPECT_LT(FloorDistance(Position(VELKA), Position(PLAYER)), apart - 1.0f) << "she walked up to strike";

  // The interstitial between the days; the player closes it once its close button shows.
  ASSERT_GE(StepUntil(
                [&] {
                  const engine::Value ads = Ask(R"({"cmd":"ads"})");
                  return ads.Find("showing")->AsBool() && ads.Find("closeButton")->AsBool();
                },
                20.0),
            0.0)
      << "no interstitial with a close button followed the death";
  EXPECT_FALSE(Active(DAYS_PANEL)) << "the days come after the interstitial";
  Ask(R"({"cmd":"ads","close":true})");
  ASSERT_GE(StepUntil([&] { return Active(DAYS_PANEL); }, 5.0), 0.0) << "the days panel never followed the interstitial";
  EXPECT_EQ(Get(DAYS_STATUS, "Text", "text").AsString(), "4 days left to escape");
  ASSERT_GE(StepUntil([&] { return !PlayerDead(); }, 6.0), 0.0) << "the player never revived";
  Step(2);
  const engine::Vector3 revived = Position(PLAYER);
  EXPECT_NEAR(revived.x, START_X, 0.1f);
  EXPECT_NEAR(revived.z, START_Z, 0.1f);
  EXPECT_NEAR(revived.y, UPSTAIRS_FLOOR, 0.1f);
  // She is back at her respawn point downstairs, far from the bedroom.
  EXPECT_LT(FloorDistance(Position(VELKA), Position(ROUTE + std::string("2"))), 1.0f);
}

TEST_F(SampleScenePlaythrough, HidingInTheBedroomWardrobeWhileVelkaIsFarKeepsThePlayerAlive) {
  WaitForDayOne();
  // Far off on her route in the kitchen.
  const engine::Vector3 kitchen = Position(ROUTE + std::string("4"));
  Teleport(VELKA, kitchen.x, kitchen.y + VELKA_BASE_OFFSET, kitchen.z, 0.0f);
  Teleport(PLAYER, -4.8f, UPSTAIRS_FLOOR, -4.0f, 180.0f);
  Ask(R"({"cmd":"set","path":"Player","component":"FPSControllerPlayer","field":"cameraPitch","value":10})");
  ASSERT_GE(StepUntil([&] { return Active(HAND_BUTTON); }, 1.0), 0.0) << "the hand button never offered the wardrobe";
  PressKey("E");
  const std::string inside = "HidingPlaces/WardrobeBedroom/HideCamera";
  ASSERT_GE(StepUntil([&] { return Active(inside); }, 2.0), 0.0) << "the view never went inside";
  EXPECT_GT(FloorDistance(Position(VELKA), Position(PLAYER)), 10.0f);
  const engine::Vector3 from = Position(VELKA);
  EXPECT_LT(StepUntil([&] { return PlayerDead(); }, 15.0), 0.0) << "the player died in the wardrobe";
  EXPECT_TRUE(Active(inside)) << "still inside";
  EXPECT_FALSE(PlayerDead());
  EXPECT_GT(FloorDistance(Position(VELKA), from), 2.0f) << "she walked on meanwhile";
}

TEST_F(SampleScenePlaythrough, WalksFromTheBedroomDownTheStairsIntoTheKitchen) {
  WaitForDayOne();
  // Unseen for the walk: this one is about the house, not about her.
  Ask(R"({"cmd":"call","path":"Player","component":"PlayerState","method":"TogleVisible"})");
  const auto* navigation = _runtime->GetEngine().FindSystem<engine::NavigationSystem>();
  ASSERT_NE(navigation, nullptr);
  // Her route's point in the kitchen, on the ground floor at the far side of the house.
  const engine::Vector3 kitchen = Position(ROUTE + std::string("4"));
  const engine::NavPath path = navigation->GetNavMesh().CalculatePath(Position(PLAYER), kitchen);
  ASSERT_EQ(path.Status, engine::NavPathStatus::Complete);
  ASSERT_GE(path.Corners.size(), 3u) << "not a straight line: out of the bedroom, down the stairs, across the hall";

  // Walked as a player walks it: turn the view towards the next corner and hold forward.
  Axis("Vertical", 1.0);
  std::size_t next = 1;
  engine::Vector3 last = Position(PLAYER);
  float highest = last.y, biggestDrop = 0.0f;
  bool onTheStairs = false;
  const double walkSpeed = Get(PLAYER, "FPSControllerPlayer", "WalkSpeed").AsNumber();
  const int frames = static_cast<int>((path.Length() / walkSpeed + 10.0) * 60.0);
  for (int frame = 0; frame < frames && next < path.Corners.size(); ++frame) {
    const engine::Vector3 p = Position(PLAYER);
    highest = std::max(highest, p.y);
    biggestDrop = std::max(biggestDrop, last.y - p.y);
    // Half-way down the ramp along the stair hall's west wall.
    if (p.x > -3.4f && p.x < -2.0f && p.y > 1.0f && p.y < 2.0f) onTheStairs = true;
    last = p;
    const engine::Vector3& corner = path.Corners[next];
    if (FloorDistance(p, corner) < 0.3f) {
      ++next;
      continue;
    }
    float turn = std::atan2(corner.x - p.x, corner.z - p.z) * 57.29578f - PlayerYaw();
    while (turn > 180.0f) turn -= 360.0f;
    while (turn < -180.0f) turn += 360.0f;
    Ask(R"({"cmd":"look","yaw":)" + std::to_string(turn) + "}");
    Step();
  }
  Release("Vertical");
  Step(10);
  const engine::Vector3 end = Position(PLAYER);
  EXPECT_EQ(next, path.Corners.size()) << "stuck on the way at " << end.x << ", " << end.y << ", " << end.z
                                       << " before corner " << next;
  // In the kitchen (x 4..8, z 0..6), standing on its floor.
  EXPECT_GT(end.x, 4.0f);
  EXPECT_LT(end.x, 8.0f);
  EXPECT_GT(end.z, 0.0f);
  EXPECT_LT(end.z, 6.0f);
  EXPECT_NEAR(end.y, 0.0f, 0.1f);
  EXPECT_TRUE(onTheStairs) << "came down another way than the stairs";
  EXPECT_LT(highest, UPSTAIRS_FLOOR + 0.1f);
  EXPECT_LT(biggestDrop, 0.2f) << "fell instead of walking down";
}

TEST_F(SampleScenePlaythrough, AfterTheFifthDeathTheGameStartsAgainWithTheWakeUpAndFiveDays) {
  WaitForDayOne();
  EXPECT_FALSE(Find("Player/WakeUpCamera").Find("exists")->AsBool()) << "the wake-up rig goes after the wake-up";
  const char* days[] = {"4 days left to escape", "3 days left to escape", "2 days left to escape",
                        "Last day to escape", "You lose"};
  for (int death = 0; death < 5; ++death) {
    SCOPED_TRACE("death " + std::to_string(death + 1));
    VelkaAcrossTheBedroom();
    ASSERT_GE(StepUntil([&] { return PlayerDead(); }, 8.0), 0.0) << "she never killed the player";
    ASSERT_TRUE(CloseTheInterstitialBetweenDays()) << "nothing followed the death";
    ASSERT_GE(StepUntil([&] { return Active(DAYS_PANEL); }, 5.0), 0.0) << "no days panel";
    EXPECT_EQ(Get(DAYS_STATUS, "Text", "text").AsString(), days[death]);
    if (death < 4) {
      ASSERT_GE(StepUntil([&] { return !PlayerDead(); }, 6.0), 0.0) << "the player never revived";
      Step(2);
      EXPECT_NEAR(Position(PLAYER).z, START_Z, 0.1f) << "revived elsewhere than in the bedroom";
    }
  }
  // The scene loads again, behind an interstitial the player closes: a new game from the
  // wake-up, with all five days.
  bool adClosed = false;
  ASSERT_GE(StepUntil(
                [&] {
                  const engine::Value ads = Ask(R"({"cmd":"ads"})");
                  if (ads.Find("showing")->AsBool() && ads.Find("closeButton")->AsBool()) {
                    Ask(R"({"cmd":"ads","close":true})");
                    adClosed = true;
                  }
                  return Find("Player/WakeUpCamera").Find("exists")->AsBool();
                },
                30.0),
            0.0)
      << "the game did not start again: scene " << Ask(R"({"cmd":"scene"})").Find("scene")->AsString() << ", loading "
      << Ask(R"({"cmd":"scene"})").Find("loading")->AsBool() << ", dead " << PlayerDead();
  EXPECT_TRUE(adClosed) << "the new game comes after an interstitial";
  EXPECT_EQ(Ask(R"({"cmd":"scene"})").Find("scene")->AsString(), "SampleScene");
  EXPECT_FALSE(PlayerDead());
  WaitForDayOne();
  EXPECT_EQ(Get(PLAYER, "PlayerState", "_lives").AsNumber(), 4.0) << "day one of five";
}

}  // namespace
