/*
 * Builds a small game project on disk and runs an engine over it, so that tests can play scene
 * changes frame by frame. LoadingSceneJson makes the text of a scene, and the FlowTestWorld
 * constructor writes one for each name in SceneNames, makes its services current and then creates
 * the engine with its systems. A test may replace files first, then calls Start, advances time
 * with the Step methods and reads the outcome through Find, Percent or the ad provider. The
 * current services and DataStatic are shared statics, so two worlds must not be alive at once.
 */
#pragma once
// A headless engine for the game-flow, localization and ads behaviours: a scene manager over a
// throw-away assets folder holding the five scenes, stored settings kept in a temp folder,
// application services, streaming-asset reads delivered at each frame start (or held back), and
// an ads SDK served by the scripted provider. Time is driven explicitly.
#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "ads/register.h"
#include "engine/ads/ads_system.h"
#include "engine/ads/scripted_ad_provider.h"
#include "engine/animation/animation_system.h"
#include "engine/animation/register.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/platform/application.h"
#include "engine/platform/stored_settings.h"
#include "engine/platform/streaming_asset_loader.h"
#include "engine/render/register.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/graphic.h"
#include "engine/ui/register.h"
#include "flow/data_static.h"
#include "flow/register.h"
#include "localization/register.h"

namespace flow_test {

// A folder removed with its contents when the test ends.
class TempFolder {
 public:
  // The process id keeps test processes running side by side apart, and the counter separates
  // folders within one process: process 4242 gets names ending in 4242_0, then 4242_1. Clearing
  // the path first removes what an earlier process with the same id may have left.
  TempFolder() {
    static std::atomic<int> counter{0};
    _root = std::filesystem::temp_directory_path() /
            ("velka_flow_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    std::filesystem::remove_all(_root);
    std::filesystem::create_directories(_root);
  }
  ~TempFolder() {
    std::error_code ec;
    // The overload with an error code is used because an exception leaving a destructor would end
    // the process; a failed removal just leaves the folder behind.
    std::filesystem::remove_all(_root, ec);
  }
  // A copy would remove the same folder on destruction while the other object still uses it.
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // Creates the folders in between and replaces an existing file. The temporary stream is closed
  // at the end of its statement, so the text is on disk when the call returns. The path must be
  // relative: joining an absolute one would drop the root.
  void Write(const std::string& relative, const std::string& text) const {
    std::filesystem::path file = _root / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }
  void Remove(const std::string& relative) const { std::filesystem::remove(_root / relative); }
  const std::filesystem::path& Root() const { return _root; }

 private:
  std::filesystem::path _root;
};

// What a generated scene holds besides its loading screen.
struct SceneContents {
  bool interstitial = false;     // an "Interstitial" object with an InterstitialController, set as GOInterstitial
  float timeDelayLoading = 0.0f;
  std::string extraObjects;      // more root entries, JSON, each followed by nothing (joined with commas)
};

// A scene with the loading screen every scene has:
//   Canvas/Loading (SceneStateController)
//   Canvas/Loading/Panel (Image) — the loading panel
//   Canvas/Loading/Panel/Progress (Image, NavigatorSceneWithLoading)
//   Canvas/Loading/Panel/Percent (Text "0"), Canvas/Loading/Panel/Caption (Text)
inline std::string LoadingSceneJson(const SceneContents& contents = {}) {
  // The refs are paths of ids in lower case, not of object names, while tests look objects up by
  // name, as in Canvas/Loading/Panel/Percent. Changing an id below means changing its ref too.
  std::string controller = R"({"type": "SceneStateController", "ProgressUI": {"ref": "canvas/loading/panel/progress"},
      "GOLoadingTxt": {"ref": "canvas/loading/panel/caption"}, "TimeDelayLoading": )" +
                           std::to_string(contents.timeDelayLoading);
  // Written under the same condition as the object itself further down, so the ref never names an
  // object that the scene lacks.
  if (contents.interstitial) controller += R"(, "GOInterstitial": {"ref": "interstitial"})";
  controller += "}";
  std::string objects = R"({"id": "canvas", "name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform"}],
   "children": [{"id": "loading", "name": "Loading", "components": [)" + controller + R"(],
     "children": [{"id": "panel", "name": "Panel", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, {"type": "Image"}],
       "children": [
         {"id": "progress", "name": "Progress", "components": [{"type": "RectTransform"}, {"type": "Image"},
            {"type": "NavigatorSceneWithLoading", "PercentProgress": {"ref": "canvas/loading/panel/percent"}}]},
         {"id": "percent", "name": "Percent", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "0"}]},
         {"id": "caption", "name": "Caption", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "Loading"}]}
       ]}]}]})";
  if (contents.interstitial) {
    objects += R"(, {"id": "interstitial", "name": "Interstitial", "components": [{"type": "InterstitialController"}]})";
  }
  // The separating comma is added here, so the text must neither begin nor end with one; two
  // entries are passed as {...}, {...}.
  if (!contents.extraObjects.empty()) objects += ", " + contents.extraObjects;
  return "{\"objects\": [" + objects + "]}";
}

// The same five names are spelled out in the build.json that FlowTestWorld writes, so a scene
// added here has to be added there as well.
inline const std::vector<std::string>& SceneNames() {
  static const std::vector<std::string> names{"PreloadScene", "PolicyScene", "MainMenu", "SettingsScene", "SampleScene"};
  return names;
}

// Must run before a scene is loaded, since the loader finds component types by their registered
// names. Each FlowTestWorld calls it again on the same registry, so the register functions have to
// bear repetition.
inline void RegisterGameComponents() {
  engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
  engine::RegisterRenderComponents(registry);
  engine::RegisterUiComponents(registry);
  engine::RegisterAnimationComponents(registry);
  RegisterLocalizationComponents(registry);
  RegisterFlowComponents(registry);
  RegisterAdsComponents(registry);
}

// Delivers the streaming-asset reads at each frame start, unless held back.
class StreamingDelivery final : public engine::System {
 public:
  // Keeps only a reference, so the loader must outlive the engine that owns this system; the
  // FlowTestWorld destructor sees to that by resetting the engine first.
  explicit StreamingDelivery(engine::StreamingAssetLoader& loader) : _loader(loader) {}
  void OnFrameBegin() override {
    if (deliver) _loader.FinishAndDeliverAll();
  }
  // While this is false, reads stay pending; the first frame begun after it is set back to true
  // delivers them.
  bool deliver = true;

 private:
  engine::StreamingAssetLoader& _loader;
};

class FlowTestWorld {
 public:
  static constexpr double FRAME = 1.0 / 60.0;

  FlowTestWorld() {
    // Tests of one process share these statics, so they are reset on entry as well as in the
    // destructor, in case something else changed them in between.
    ResetDataStatic();
    RegisterGameComponents();
    assets.Write("scenes/build.json",
                 R"({"scenes": ["PreloadScene", "PolicyScene", "MainMenu", "SettingsScene", "SampleScene"]})");
    for (const std::string& name : SceneNames()) WriteScene(name, LoadingSceneJson());
    std::filesystem::create_directories(assets.Root() / "StreamingAssets");
    settings = std::make_unique<engine::StoredSettings>(prefs.Root());
    engine::StoredSettings::SetCurrent(settings.get());
    engine::Application::SetCurrent(&application);
    // A fixed language keeps the results independent of the machine the tests run on.
    application.SetLanguageOverride("EN");
    loader = std::make_unique<engine::StreamingAssetLoader>(assets.Root() / "StreamingAssets");
    engine::StreamingAssetLoader::SetCurrent(loader.get());
    engine = std::make_unique<engine::Engine>();
    delivery = engine->AddSystem(std::make_unique<StreamingDelivery>(*loader));
    engine->AddSystem(std::make_unique<engine::AnimationSystem>());
    auto provider = std::make_unique<engine::ScriptedAdProvider>();
    // Taken before the move, because the unique_ptr is empty afterwards. The AdsSystem then owns
    // the provider, and this pointer lasts as long as the engine.
    ads = provider.get();
    adsSystem = engine->AddSystem(std::make_unique<engine::AdsSystem>(std::move(provider)));
    adsSystem->Sdk().SetBlocks({"test-banner-1", "test-interstitial-2", "test-rewarded-3"});
    scenes = engine->AddSystem(std::make_unique<engine::SceneManager>(*engine, assets.Root()));
  }
  ~FlowTestWorld() {
    // The engine goes first, while the services are still current, so that components being torn
    // down can still reach them. Only then are the current pointers cleared, before the members
    // they point to are destroyed.
    engine.reset();
    engine::StreamingAssetLoader::SetCurrent(nullptr);
    engine::Application::SetCurrent(nullptr);
    engine::StoredSettings::SetCurrent(nullptr);
    // Keeps a test that turned this output off from silencing the tests after it.
    engine::SetLogToStderr(true);
    ResetDataStatic();
  }

  // Resets just these two fields; a test that depends on another DataStatic value sets it itself.
  static void ResetDataStatic() {
    DataStatic::CurrentPlatform = 0;
    DataStatic::CurrentSessionAdRelevantState = -1;
  }

  // Replaces the scene the constructor wrote, so call it before that scene is loaded.
  void WriteScene(const std::string& name, const std::string& json) { assets.Write("scenes/" + name + ".json", json); }
  void WriteLanguage(const std::string& code, const std::string& json) { assets.Write("StreamingAssets/" + code + ".json", json); }
  // Loads a scene between frames, as the runtime's start does.
  bool Start(const std::string& scene) { return scenes->LoadSceneImmediately(scene); }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine->RunFrame(FRAME);
  }
  // Rounds to the nearest whole frame, so that 0.55 s gives 33 frames even if the division comes
  // out slightly below 33. Less than half a frame gives no step at all.
  void StepSeconds(double seconds) { Step(static_cast<int>(std::lround(seconds / FRAME))); }
  // Steps until the condition holds or `maxSeconds` pass; the seconds that passed, or -1.
  template <class Condition>
  double StepUntil(Condition condition, double maxSeconds) {
    // The condition is tested before each step, so one that already holds returns 0 without
    // running a frame. The extra pass covers a division that truncates low: for 1 s at most 61
    // frames run, and the condition is tested once more after the last. Since 0 is a success,
    // callers compare the result with 0.0 and not with true.
    double start = engine::Time::GameTime();
    for (int i = 0; i < static_cast<int>(maxSeconds / FRAME) + 1; ++i) {
      if (condition()) return engine::Time::GameTime() - start;
      Step();
    }
    return condition() ? engine::Time::GameTime() - start : -1.0;
  }

  std::string ActiveScene() const { return engine->ActiveScene().GetName(); }
  engine::SceneObject* Object(const std::string& path) const { return engine->FindObject(path); }
  template <class T>
  T* Find(const std::string& path) const {
    // A missing object and a missing component both give null, so a test that needs the component
    // checks the pointer before using it.
    engine::SceneObject* object = Object(path);
    return object ? object->GetComponent<T>() : nullptr;
  }
  // The loading panel's percentage text.
  std::string Percent() const {
    engine::Text* text = Find<engine::Text>("Canvas/Loading/Panel/Percent");
    // The substitute text equals no percentage, so a comparison fails with a readable message
    // instead of dereferencing null.
    return text ? text->text : std::string("<no percentage>");
  }
  engine::AdsSdk& Sdk() { return adsSystem->Sdk(); }

  // Consent calls the SDK passed to the provider, oldest first.
  std::vector<bool> ConsentCalls() const {
    std::vector<bool> calls;
    for (const auto& call : ads->Calls()) {
      if (call.Kind == engine::ScriptedAdProvider::CallKind::Consent) calls.push_back(call.Consent);
    }
    return calls;
  }

  // Members are destroyed in reverse order, so the two folders outlast the settings and the loader
  // working in them. The raw pointers at the end refer to objects owned by the engine.
  TempFolder assets;
  TempFolder prefs;
  std::unique_ptr<engine::StoredSettings> settings;
  engine::Application application;
  std::unique_ptr<engine::StreamingAssetLoader> loader;
  std::unique_ptr<engine::Engine> engine;
  StreamingDelivery* delivery = nullptr;
  engine::ScriptedAdProvider* ads = nullptr;
  engine::AdsSystem* adsSystem = nullptr;
  engine::SceneManager* scenes = nullptr;
};

}  // namespace flow_test
