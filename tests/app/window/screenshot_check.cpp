// screenshot_check PNG SCENE WIDTH HEIGHT FRAMES
// Checks a screenshot that `velka --scene SCENE --screenshot PNG --frames FRAMES` drew at
// WIDTH × HEIGHT: the picture is not a single colour, and where the scene shows text (found by
// running the same scene headless for the same frames and screen size) some text rectangle
// has pixels that stand out from its background. Exit code 0 when both hold.
#include <charconv>
#include <iostream>
#include <string>
#include <vector>

#include "app/game_runtime.h"
#include "app/window/screenshot.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "tests/app/window/screenshot_analysis.h"

namespace {

// A text counts as drawn when this many pixels of its rectangle stand out.
constexpr int MIN_TEXT_PIXELS = 20;

int ToInt(const char* text) {
  int value = 0;
  std::string s(text);
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  return ec == std::errc() && ptr == s.data() + s.size() ? value : -1;
}

void CollectTexts(engine::SceneObject& object, std::vector<engine::Text*>& out) {
  if (!object.ActiveInHierarchy()) return;
  for (engine::Text* t : object.GetComponents<engine::Text>()) {
    if (t->IsDrawn() && !t->text.empty() && t->DrawColor().a > 0.05f) out.push_back(t);
  }
  for (engine::Transform* child : object.GetTransform().Children()) CollectTexts(child->GetSceneObject(), out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::cerr << "usage: screenshot_check PNG SCENE WIDTH HEIGHT FRAMES\n";
    return 2;
  }
  const std::string png = argv[1], scene = argv[2];
  const int width = ToInt(argv[3]), height = ToInt(argv[4]), frames = ToInt(argv[5]);
  if (width <= 0 || height <= 0 || frames < 1) {
    std::cerr << "screenshot_check: WIDTH, HEIGHT and FRAMES must be positive whole numbers\n";
    return 2;
  }
  app::window::Screenshot shot;
  std::string readError;
  if (!testing_support::LoadPng(png, shot, readError)) {
    std::cerr << "screenshot_check: " << readError << "\n";
    return 1;
  }
  if (shot.Width != width || shot.Height != height) {
    std::cerr << "screenshot_check: " << png << " is " << shot.Width << "x" << shot.Height << ", expected " << width << "x"
              << height << "\n";
    return 1;
  }
  if (testing_support::IsSingleColour(shot)) {
    std::cerr << "screenshot_check: " << png << " is a single colour\n";
    return 1;
  }

  app::AppOptions options;
  options.headless = true;
  options.scene = scene;
  options.seed = 1;
  options.prefsDir = png + ".check-prefs";
  app::GameRuntime runtime(options);
  runtime.GetInput().SetScreenSize(width, height);
  std::string error;
  if (!runtime.Start(error)) {
    std::cerr << "screenshot_check: " << error << "\n";
    return 1;
  }
  for (int i = 0; i < frames; ++i) runtime.RunFrame(options.frameTime);
  std::vector<engine::Text*> texts;
  for (engine::Canvas* canvas : engine::Canvas::ActiveCanvases()) CollectTexts(canvas->GetSceneObject(), texts);
  int shown = 0;
  for (engine::Text* text : texts) {
    const engine::RectTransform* rt = text->GetComponent<engine::RectTransform>();
    if (!rt) continue;
    int standing = testing_support::CountStandingOut(shot, rt->ScreenRect());
    std::cout << text->GetSceneObject().GetPath() << " \"" << text->text << "\": " << standing << " pixels stand out\n";
    if (standing > MIN_TEXT_PIXELS) ++shown;
  }
  runtime.Shutdown();
  if (texts.empty()) {
    std::cout << scene << " shows no text; only the colour check applies\n";
  } else if (shown == 0) {
    std::cerr << "screenshot_check: none of the " << texts.size() << " texts of " << scene << " shows in " << png << "\n";
    return 1;
  }
  std::cout << png << ": ok\n";
  return 0;
}
