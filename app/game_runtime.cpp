/*
 * Assembles a running game and drives it: the constructor creates the systems and hands them to
 * the engine, Start loads the opening scene, RunFrame advances the engine by one frame, and
 * Shutdown writes the stored settings. The engine takes ownership of the systems, while Parts
 * keeps plain pointers to those that the accessors and later steps use. Callers go through Start
 * before running frames of their own, since it builds the ad overlay and loads a scene. A later
 * start scene is reached by first running the opening scene of the build list for a limited time.
 */
#include "app/game_runtime.h"

#include "app/layer_table.h"
#include "app/platform_system.h"
#include "app/register_all.h"
#include "app/test_ad_overlay.h"
#include "flow/data_static.h"
#include "engine/ads/ads_settings_file.h"
#include "engine/ads/ads_system.h"
#include "engine/ads/test_ad_mode.h"
#include "engine/animation/animation_system.h"
#include "engine/audio/audio_system.h"
#include "engine/automation/automation_server.h"
#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/navigation/navigation_system.h"
#include "engine/physics/physics_system.h"
#include "engine/scene/scene_list.h"
#include "engine/scene/scene_manager.h"
#include "engine/platform/asset_paths.h"
#include "engine/ui/ui_system.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/math/random.h"

namespace app {

namespace {
// The local test-ad network, configured by assets/settings/ads.json and the --ads mode.
std::unique_ptr<engine::AdsSystem> MakeAdsSystem(const std::string& mode) {
  engine::AdsSettingsFile::Result settings =
      engine::AdsSettingsFile::Load(engine::AssetPaths::Root() / engine::AdsSettingsFile::RELATIVE_PATH);
  // The command-line mode wins over the settings file only when it is recognised; otherwise the
  // mode in the loaded settings stays.
  if (auto parsed = engine::FindTestAdMode(mode)) settings.Settings.Network.Mode = *parsed;
  return engine::AdsSystem::WithTestNetwork(settings.Settings);
}
}  // namespace

// Member order matters: automation holds a reference to engine, so engine is declared first and
// destroyed last. The pointers do not own anything; they are filled in by the GameRuntime
// constructor and refer to systems handed over to the engine.
struct GameRuntime::Parts {
  engine::Engine engine;
  engine::AutomationServer automation{engine};
  PlatformSystem* platform = nullptr;
  engine::InputSystem* input = nullptr;
  engine::UISystem* ui = nullptr;
  engine::AdsSystem* ads = nullptr;
  engine::AudioSystem* audio = nullptr;
  engine::SceneManager* scenes = nullptr;
  TestAdOverlay* adOverlay = nullptr;
};

GameRuntime::GameRuntime(AppOptions options) : _options(std::move(options)), _parts(std::make_unique<Parts>()) {
  // Seeding comes before any system or scene is created, so random numbers drawn during set-up
  // already follow the seed.
  if (_options.seed) engine::Random::InitState(*_options.seed);
  RegisterAllComponents();
  // Systems run in this order within each frame phase.
  _parts->platform = _parts->engine.AddSystem(
      std::make_unique<PlatformSystem>(_options.prefsDir, _options.lang, _options.headless));
  _parts->input = _parts->engine.AddSystem(std::make_unique<engine::InputSystem>());
  // Added before the overlay, whose constructor below takes a reference to this system.
  _parts->ads = _parts->engine.AddSystem(MakeAdsSystem(_options.adsMode));
  engine::WorldSettings world;
  // Physics receives the same table that is published to the engine's layer names, so both agree
  // on the layer numbers.
  world.Layers = LoadAndPublishLayerTable();
  _parts->engine.AddSystem(std::make_unique<engine::PhysicsSystem>(world));
  _parts->ui = _parts->engine.AddSystem(std::make_unique<engine::UISystem>());
  // Baked navigation meshes are cached beside the executable (the build tree), one per scene.
  std::filesystem::path exe = engine::AssetPaths::ExecutableFolder();
  // An unknown executable folder is passed on as an empty path; joining it would give a relative
  // "navmesh-cache" in the current directory.
  _parts->engine.AddSystem(std::make_unique<engine::NavigationSystem>(exe.empty() ? exe : exe / "navmesh-cache",
                                                                     engine::NavMeshSettings{}));
  _parts->engine.AddSystem(std::make_unique<engine::AnimationSystem>());
  // Headless runs keep the same voice timing on a silent clock; the window opens the device.
  _parts->audio = _parts->engine.AddSystem(std::make_unique<engine::AudioSystem>(
      _parts->engine, _options.headless ? engine::AudioOutput::Silent : engine::AudioOutput::Device,
      engine::AssetPaths::Root()));
  _parts->scenes = _parts->engine.AddSystem(std::make_unique<engine::SceneManager>(_parts->engine));
  _parts->adOverlay = _parts->engine.AddSystem(std::make_unique<TestAdOverlay>(_parts->engine, *_parts->ads));
  // The commands capture this object's address, so it must stay in place; the header deletes
  // copying.
  RegisterAutomationCommands(*this);
}

GameRuntime::~GameRuntime() { Shutdown(); }

bool GameRuntime::Start(std::string& error) {
  // The phone layout keeps the touch controls; the desktop build plays with keyboard and mouse.
  DataStatic::IsMobileDevice = _options.touch;
  _parts->adOverlay->Build();
  engine::SceneManager& scenes = *_parts->scenes;
  std::string first = _options.scene;
  if (first.empty()) {
    if (scenes.SceneCountInBuildList() == 0) {
      error = "the scene list assets/scenes/build.json names no scene";
      return false;
    }
    first = scenes.GetSceneList().NameAt(0);
  }
  // Starting in a later scene still runs the first scene's start-up until it asks for its next
  // scene, so the services it keeps for the whole run (the texts) are there, as in a normal start.
  const std::string startup = scenes.SceneCountInBuildList() > 0 ? scenes.GetSceneList().NameAt(0) : std::string();
  // With a build list of A, B and a request for B, the index is 1 and A runs first. Asking for A,
  // or for no scene, skips this and loads directly.
  if (!_options.scene.empty() && !startup.empty() && scenes.GetSceneList().IndexOf(first) != 0) {
    if (!LoadScene(startup, error)) return false;
    // The time limit becomes a number of frames: 10 seconds at a frame time of 0.02 gives 500.
    const int limit = static_cast<int>(STARTUP_TIME_LIMIT / _options.frameTime);
    // Stops as soon as the first scene asks for another one. That request is not waited for: the
    // requested start scene is loaded right after, also when the limit runs out.
    for (int frame = 0; frame < limit && !scenes.IsLoading() && !_parts->engine.IsSceneSwitchPending(); ++frame) {
      RunFrame(_options.frameTime);
    }
  }
  return LoadScene(first, error);
}

bool GameRuntime::LoadScene(const std::string& name, std::string& error) {
  engine::SceneManager& scenes = *_parts->scenes;
  if (!scenes.LoadSceneImmediately(name)) {
    error = "cannot start in scene '" + name + "'";
    for (const auto& problem : scenes.LastProblems()) error += "\n  " + problem.ToString();
    return false;
  }
  return true;
}

void GameRuntime::RunFrame(double realDelta) { _parts->engine.RunFrame(realDelta); }

// Runs its work once, so an explicit call followed by the destructor saves a single time. Settings
// changed after the first call are not written by a second one.
void GameRuntime::Shutdown() {
  if (_shutDown) return;
  _shutDown = true;
  _parts->platform->Flush();
}

// A quit can come from the automation server or from the game's own application object; either one
// ends the run loops.
bool GameRuntime::QuitRequested() const {
  return _parts->automation.QuitRequested() || _parts->platform->GetApplication().IsQuitRequested();
}
PlatformSystem& GameRuntime::Platform() { return *_parts->platform; }
engine::AdsSystem& GameRuntime::Ads() { return *_parts->ads; }
engine::AudioSystem& GameRuntime::Audio() { return *_parts->audio; }
engine::SceneManager& GameRuntime::Scenes() { return *_parts->scenes; }
engine::Engine& GameRuntime::GetEngine() { return _parts->engine; }
engine::AutomationServer& GameRuntime::Automation() { return _parts->automation; }
engine::Input& GameRuntime::GetInput() { return _parts->input->GetInput(); }

}  // namespace app
