/*
 * Drives a headless game runtime in process by sending it JSON command lines, then checks the
 * answers and the engine's own state. Each test gets a newly started runtime with an emptied
 * settings folder. Time moves in these tests through the step command, so a key, touch or ad
 * action is followed by a step before its effect is read. Commands that should succeed go through
 * Ask, while those that should be refused go straight to Handle and are parsed in the test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/game_runtime.h"
#include "engine/ads/ads_sdk.h"
#include "engine/ads/interstitial_ad.h"
#include "engine/automation/automation_server.h"
#include "engine/automation/json_line.h"
#include "engine/input/input.h"
#include "tests/support/automation_answer.h"

using engine::Value;

namespace {

// The game runtime over the fixture assets, driven in process through the automation protocol.
class RuntimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("VELKA_ASSETS", VELKA_TEST_ASSETS, 1);
    // The process id keeps test processes that run at the same time out of each other's settings.
    prefs = std::filesystem::temp_directory_path() / ("velka_runtime_prefs_" + std::to_string(::getpid()));
    // Tests in one process share this path, so what an earlier one saved must go before the
    // runtime starts; the prefs check below expects an empty object.
    std::filesystem::remove_all(prefs);
    app::AppOptions options;
    options.headless = true;
    options.automation = true;
    options.prefsDir = prefs.string();
    runtime = std::make_unique<app::GameRuntime>(options);
    std::string error;
    ASSERT_TRUE(runtime->Start(error)) << error;
  }
  engine::Value Ask(const std::string& line) { return testing_support::AskOk(runtime->Automation(), line); }
  std::filesystem::path prefs;
  std::unique_ptr<app::GameRuntime> runtime;
};

}  // namespace

TEST_F(RuntimeTest, KeysAxesAndTouchesReachTheInputModelAtTheNextFrame) {
  engine::Input& input = runtime->GetInput();
  Ask(R"({"cmd":"key","key":"W","state":"down"})");
  // The command alone leaves the input state as it was; the key counts as pressed only once a
  // frame has run.
  EXPECT_FALSE(input.GetKey(engine::KeyCode::W));
  Ask(R"({"cmd":"step","frames":1})");
  EXPECT_TRUE(input.GetKeyDown(engine::KeyCode::W));
  // The key is still held, and twenty more frames give the smoothed axis time to climb to the raw
  // value of 1.
  Ask(R"({"cmd":"step","frames":20})");
  EXPECT_FLOAT_EQ(input.GetAxisRaw("Vertical"), 1.0f);
  EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), 1.0f);
  Ask(R"({"cmd":"axis","name":"Horizontal","value":-0.5})");
  Ask(R"({"cmd":"step","frames":1})");
  EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), -0.5f);
  Ask(R"({"cmd":"touch","id":2,"phase":"began","x":100,"y":50})");
  Ask(R"({"cmd":"step","frames":1})");
  ASSERT_EQ(input.TouchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).Position, engine::Vector2(100, 50));
}

TEST_F(RuntimeTest, SceneStepPrefsAndAudioAnswerInTheirShapes) {
  Value scene = Ask(R"({"cmd":"scene"})");
  EXPECT_EQ(*scene.Find("scene"), Value("Lobby"));
  EXPECT_FALSE(scene.Find("loading")->AsBool());
  Value step = Ask(R"({"cmd":"step","seconds":0.5})");
  // Half a second at 60 frames per second is 0.5 * 60 = 30 frames, counted from a runtime that has
  // not stepped yet.
  EXPECT_EQ(*step.Find("frame"), Value(30));
  EXPECT_EQ(*Ask(R"({"cmd":"prefs"})").Find("prefs"), Value(Value::Object{}));
  EXPECT_TRUE(Ask(R"({"cmd":"audio"})").Find("events")->IsArray());
}

TEST_F(RuntimeTest, BadCommandValuesAreRefusedWithAReason) {
  for (const char* line : {R"({"cmd":"key","key":"NoSuchKey","state":"down"})", R"({"cmd":"key","key":"W","state":"sideways"})",
                           R"({"cmd":"axis","name":"Sideways","value":1})", R"({"cmd":"touch","id":1,"phase":"hover","x":0,"y":0})",
                           R"({"cmd":"step","frames":-3})", R"({"cmd":"click","path":"canvas/title"})"}) {
    Value answer;
    std::string error;
    // A refusal must still be a well-formed JSON line, so parsing has to succeed before ok and
    // error are read.
    ASSERT_TRUE(engine::ParseJsonLine(runtime->Automation().Handle(line), answer, error));
    EXPECT_FALSE(answer.Find("ok")->AsBool()) << line;
    EXPECT_FALSE(answer.Find("error")->AsString().empty()) << line;
  }
}

TEST_F(RuntimeTest, AShownTestAdCoversTheScreenAndItsCloseButtonAppearsAfterItsDelay) {
  engine::AdsSdk* sdk = engine::AdsSdk::Current();
  ASSERT_NE(sdk, nullptr);
  // The ad is a local of the test body, so it is destroyed before the runtime held by the fixture.
  std::unique_ptr<engine::InterstitialAd> ad = sdk->CreateInterstitial(sdk->Blocks().Interstitial);
  ad->Load(engine::AdRequest{});
  Ask(R"({"cmd":"step","seconds":2})");
  ASSERT_TRUE(ad->IsLoaded());
  EXPECT_FALSE(Ask(R"({"cmd":"find","path":"TestAdOverlay/ad"})").Find("active")->AsBool());
  ad->Show();
  Ask(R"({"cmd":"step","frames":2})");
  EXPECT_TRUE(Ask(R"({"cmd":"find","path":"TestAdOverlay/ad"})").Find("active")->AsBool());
  EXPECT_NE(engine::ToJsonLine(Ask(R"({"cmd":"texts"})")).find("Test ad"), std::string::npos);
  // The close button is not there yet: pressing it is refused and the ad stays.
  Value early;
  std::string error;
  ASSERT_TRUE(engine::ParseJsonLine(runtime->Automation().Handle(R"({"cmd":"click","path":"TestAdOverlay/ad/close"})"), early, error));
  EXPECT_FALSE(early.Find("ok")->AsBool());
  // With the two frames stepped after Show, the button has about 3.53 seconds in which to appear.
  Ask(R"({"cmd":"step","seconds":3.5})");
  Ask(R"({"cmd":"click","path":"TestAdOverlay/ad/close"})");
  Ask(R"({"cmd":"step","frames":2})");
  EXPECT_FALSE(Ask(R"({"cmd":"find","path":"TestAdOverlay/ad"})").Find("active")->AsBool());
  EXPECT_FALSE(Ask(R"({"cmd":"ads"})").Find("showing")->AsBool());
}
