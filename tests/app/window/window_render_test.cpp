// The frontend drawing real frames with OpenGL (Mesa's software renderer under xvfb-run).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <stb_image_write.h>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/post_effect.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "tests/app/window/gl_frontend.h"
#include "tests/app/window/lit_room_scene.h"
#include "tests/app/window/screenshot_analysis.h"

using testing_support::GlFrontend;
using testing_support::PixelAt;
using testing_support::Rgb;

namespace {

constexpr int WIDTH = 1280;
constexpr int HEIGHT = 720;

std::string ScreenshotPath(const std::string& name) { return std::string(VELKA_SCREENSHOT_DIR) + "/" + name; }

// Gives each test its own frontend. GoogleTest does not run the test body after a skip or a fatal
// failure in SetUp, so the tests use the frontend without checking it for null.
class WindowRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testing_support::HasDisplay()) GTEST_SKIP() << "no display; run under xvfb-run -a";
    std::filesystem::create_directories(VELKA_SCREENSHOT_DIR);
    frontend = std::make_unique<GlFrontend>(WIDTH, HEIGHT, ::testing::TempDir() + "velka-window-prefs");
    ASSERT_TRUE(frontend->Ready()) << frontend->Error();
  }

  engine::Engine& Engine() { return frontend->Runtime().GetEngine(); }

  // The object keeps its default transform, so tests that want something in view place it at a
  // positive z.
  engine::Camera* AddCamera(const std::string& name, engine::Color background, float depth) {
    engine::SceneObject* o = Engine().CreateObject(name);
    auto* camera = o->AddComponent<engine::Camera>();
    camera->backgroundColor = background;
    camera->depth = depth;
    return camera;
  }

  std::unique_ptr<GlFrontend> frontend;
};

// Each channel is compared separately and the limit itself passes: with the default tolerance, 198
// to 210 all count as near 204.
bool Near(const Rgb& c, int r, int g, int b, int tolerance = 6) {
  return std::abs(c.R - r) <= tolerance && std::abs(c.G - g) <= tolerance && std::abs(c.B - b) <= tolerance;
}

TEST_F(WindowRenderTest, LitRoomDrawsADarkInteriorWithItsTextsAndFilledBar) {
  testing_support::LitRoomScene room = testing_support::LitRoomScene::Build(Engine());
  frontend->Step(30);
  app::window::Screenshot shot = frontend->Capture();
  std::string error;
  ASSERT_TRUE(shot.SavePng(ScreenshotPath("lit_room.png"), error)) << error;
  ASSERT_EQ(shot.Width, WIDTH);
  ASSERT_EQ(shot.Height, HEIGHT);
  EXPECT_FALSE(testing_support::IsSingleColour(shot));

  // Dark overall, with the lamp's pool of light on the table brighter than the room's edges.
  const double whole = testing_support::MeanBrightness(shot, {0, 0, WIDTH, HEIGHT});
  EXPECT_LT(whole, 90.0);
  EXPECT_GT(whole, 8.0);
  // The table point is projected through the room's own camera, so the sampled patch follows the
  // scene's framing. It is 80 by 40 pixels centred on that point; the corner patch covers x 1160
  // to 1280 and y 600 to 720.
  engine::Vector3 table = room.Camera->WorldToScreenPoint({0, 0.8f, 3.5f}, WIDTH, HEIGHT);
  const double underLamp = testing_support::MeanBrightness(shot, {table.x - 40, table.y - 20, 80, 40});
  const double corner = testing_support::MeanBrightness(shot, {WIDTH - 120, HEIGHT - 120, 120, 120});
  EXPECT_GT(underLamp, corner + 25.0) << "table " << underLamp << ", corner " << corner;

  // Each text stands out from the frame drawn without it.
  for (engine::Text* text : {room.Title, room.Subtitle}) {
    engine::Rect rect = text->GetComponent<engine::RectTransform>()->ScreenRect();
    text->SetEnabled(false);
    frontend->Step();
    app::window::Screenshot without = frontend->Capture();
    text->SetEnabled(true);
    frontend->Step();
    app::window::Screenshot with = frontend->Capture();
    EXPECT_GT(testing_support::CountDifferent(with, without, rect), 300) << text->text;
    EXPECT_GT(testing_support::CountStandingOut(with, rect), 300) << text->text;
  }

  // The bar is filled from the left to half its width.
  engine::Rect bar = room.Bar->GetComponent<engine::RectTransform>()->ScreenRect();
  // The samples lie a quarter of the width either side of the expected edge: on a bar 200 pixels
  // wide the edge is at 100 and the samples are at 50 and 150. They read the first capture, taken
  // before any text was toggled.
  Rgb filled = PixelAt(shot, static_cast<int>(bar.x + bar.width * 0.25f), static_cast<int>(bar.Center().y));
  Rgb empty = PixelAt(shot, static_cast<int>(bar.x + bar.width * 0.75f), static_cast<int>(bar.Center().y));
  EXPECT_GT(filled.R, 120);
  EXPECT_LT(filled.G, 60);
  EXPECT_LT(empty.R, 100);
}

// One pair of full-screen cameras. ExpectGreen tells which background colour must be left at the
// centre of the frame.
struct CameraOrderCase {
  float RedDepth;
  float GreenDepth;
  bool GreenClears;
  bool ExpectGreen;
};

class CameraOrderTest : public WindowRenderTest, public ::testing::WithParamInterface<CameraOrderCase> {};

TEST_P(CameraOrderTest, TheHigherDepthDrawsOnTopAndANonClearingCameraKeepsThePictureBelow) {
  const CameraOrderCase& c = GetParam();
  AddCamera("red", {1, 0, 0, 1}, c.RedDepth);
  engine::Camera* green = AddCamera("green", {0, 1, 0, 1}, c.GreenDepth);
  green->clearColor = c.GreenClears;
  frontend->Step();
  // The test adds no objects, so the centre pixel shows nothing but what the two cameras cleared
  // to.
  Rgb centre = PixelAt(frontend->Capture(), WIDTH / 2, HEIGHT / 2);
  if (c.ExpectGreen) {
    EXPECT_TRUE(Near(centre, 0, 255, 0)) << centre.R << "," << centre.G << "," << centre.B;
  } else {
    EXPECT_TRUE(Near(centre, 255, 0, 0)) << centre.R << "," << centre.G << "," << centre.B;
  }
}

// The first two rows swap the depths: green at 1 covers red at 0, then red at 1 covers green at 0.
// The third uses a negative depth and a wider gap. In the last, green is drawn later but does not
// clear, so red stays.
INSTANTIATE_TEST_SUITE_P(Cameras, CameraOrderTest,
                         ::testing::Values(CameraOrderCase{0, 1, true, true}, CameraOrderCase{1, 0, true, false},
                                           CameraOrderCase{-5, 3, true, true}, CameraOrderCase{0, 1, false, false}));

TEST_F(WindowRenderTest, VignetteDarkensTheCornersAndLeavesTheCentre) {
  engine::Camera* camera = AddCamera("camera", {0.8f, 0.8f, 0.8f, 1}, 0);
  auto* effect = camera->GetSceneObject().AddComponent<engine::PostEffect>();
  effect->vignetteIntensity = 0.6f;
  frontend->Step();
  app::window::Screenshot on = frontend->Capture();
  effect->vignetteEnabled = false;
  frontend->Step();
  app::window::Screenshot off = frontend->Capture();

  // A background of 0.8 is 0.8 * 255 = 204 per channel. The centre must keep it with the effect
  // on, and the corner must have it with the effect off, which ties the darkening to the vignette
  // and not to the camera.
  EXPECT_TRUE(Near(PixelAt(on, WIDTH / 2, HEIGHT / 2), 204, 204, 204, 3));
  EXPECT_TRUE(Near(PixelAt(off, 2, 2), 204, 204, 204, 3));
  EXPECT_LT(PixelAt(on, 2, 2).R, 120);
  // The opposite corner, at (1277, 717), is as far from its edges as (2, 2) is, so a vignette that
  // is off centre fails one of the two checks.
  EXPECT_LT(PixelAt(on, WIDTH - 3, HEIGHT - 3).R, 120);
}

// A box under one source of brightness or none: its own emission, or a lamp with the given range.
struct ShadingCase {
  const char* Name;
  engine::Color Emission;
  float LightRange;  // 0: no light
  bool ExpectLit;
};

class ShadingTest : public WindowRenderTest, public ::testing::WithParamInterface<ShadingCase> {};

TEST_P(ShadingTest, ABoxShowsOnlyWhenALightReachesItOrItGlows) {
  const ShadingCase& c = GetParam();
  AddCamera("camera", {0, 0, 0, 1}, 0);
  engine::SceneObject* box = Engine().CreateObject("box");
  box->GetTransform().SetLocalPosition({0, 0, 4});
  auto* renderer = box->AddComponent<engine::MeshRenderer>();
  auto material = std::make_shared<engine::Material>();
  material->color = {0.8f, 0.8f, 0.8f, 1};
  material->emission = c.Emission;
  renderer->material = material;
  // A range of 0 creates no lamp at all, so those rows show the material's emission alone.
  if (c.LightRange > 0) {
    engine::SceneObject* lamp = Engine().CreateObject("lamp");
    // The lamp is at z 1 and the box at z 4, 3 units apart: a range of 6 reaches the box's centre
    // and a range of 2 falls short of it.
    lamp->GetTransform().SetLocalPosition({0, 0, 1});
    auto* light = lamp->AddComponent<engine::Light>();
    light->range = c.LightRange;
    light->intensity = 2;
  }
  frontend->Step();
  Rgb centre = PixelAt(frontend->Capture(), WIDTH / 2, HEIGHT / 2);
  // The limits leave a gap from 40 to 100, so a half-lit box fails whichever result is expected.
  if (c.ExpectLit) {
    EXPECT_GT(centre.R, 100) << c.Name;
  } else {
    EXPECT_LT(centre.R, 40) << c.Name;
  }
}

INSTANTIATE_TEST_SUITE_P(Shading, ShadingTest,
                         ::testing::Values(ShadingCase{"unlit", {0, 0, 0, 1}, 0, false},
                                           ShadingCase{"emissive", {0.9f, 0.5f, 0.1f, 1}, 0, true},
                                           ShadingCase{"lamp in range", {0, 0, 0, 1}, 6, true},
                                           ShadingCase{"lamp out of range", {0, 0, 0, 1}, 2, false}));

TEST_F(WindowRenderTest, TexturedQuadShowsItsPictureUpright) {
  // A picture red in its upper half and blue in its lower half.
  const int size = 8;
  std::vector<unsigned char> pixels(size * size * 4);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Four bytes per pixel, rows one after another: x 2 in row 1 starts at (1 * 8 + 2) * 4 = 40.
      // PNG rows run from the top down, so rows 0 to 3 are the upper half.
      unsigned char* p = &pixels[static_cast<size_t>((y * size + x) * 4)];
      bool top = y < size / 2;
      p[0] = top ? 255 : 0, p[1] = 0, p[2] = top ? 0 : 255, p[3] = 255;
    }
  }
  std::string path = ::testing::TempDir() + "velka-window-picture.png";
  // The last argument is the length of a row in bytes, 8 * 4 = 32, with no padding between rows.
  ASSERT_TRUE(stbi_write_png(path.c_str(), size, size, 4, pixels.data(), size * 4));

  AddCamera("camera", {0, 0, 0, 1}, 0);
  engine::SceneObject* quad = Engine().CreateObject("quad");
  quad->GetTransform().SetLocalPosition({0, 0, 2});
  quad->GetTransform().SetLocalScale({2, 2, 1});
  auto* renderer = quad->AddComponent<engine::MeshRenderer>();
  renderer->SetMesh("quad");
  auto material = std::make_shared<engine::Material>();
  material->texture = path;
  renderer->material = material;
  engine::SceneObject* sun = Engine().CreateObject("sun");
  // From the side, so no highlight washes the colours out.
  sun->GetTransform().SetLocalEulerAngles({0, 40, 0});
  sun->AddComponent<engine::Light>()->type = engine::LightType::Directional;
  frontend->Step();
  app::window::Screenshot shot = frontend->Capture();
  // PixelAt counts y from the bottom, so 560 is in the upper half of the quad and 160 in the
  // lower. A picture shown upside down would swap the two colours and fail all four checks.
  Rgb upper = PixelAt(shot, WIDTH / 2, HEIGHT / 2 + 200);
  Rgb lower = PixelAt(shot, WIDTH / 2, HEIGHT / 2 - 200);
  EXPECT_GT(upper.R, 150);
  EXPECT_LT(upper.B, 40);
  EXPECT_GT(lower.B, 150);
  EXPECT_LT(lower.R, 40);
}

}  // namespace
