#pragma once
// GameRuntime: one running game — the engine with every system, every registered component type,
// the stored settings, the scene manager and the automation server. The headless runner, the
// window and the in-process test driver all build one of these and call RunFrame.
#include <memory>
#include <string>

#include "app/app_options.h"

namespace engine {
class Engine;
class AutomationServer;
class Input;
class AdsSystem;
class AudioSystem;
class SceneManager;
}  // namespace engine

namespace app {

class PlatformSystem;

class GameRuntime {
 public:
  explicit GameRuntime(AppOptions options);
  ~GameRuntime();
  GameRuntime(const GameRuntime&) = delete;
  GameRuntime& operator=(const GameRuntime&) = delete;

  // Loads the first scene (or the one asked for). False with a message when it cannot start.
  bool Start(std::string& error);
  // One frame of realDelta seconds.
  void RunFrame(double realDelta);
  // Flushes the stored settings and ends the game's objects.
  void Shutdown();

  bool QuitRequested() const;
  engine::Engine& GetEngine();
  engine::AutomationServer& Automation();
  engine::Input& GetInput();
  PlatformSystem& Platform();
  engine::AdsSystem& Ads();
  engine::AudioSystem& Audio();
  engine::SceneManager& Scenes();
  const AppOptions& Options() const { return _options; }

 private:
  // Seconds of game time the first scene's start-up may take before a later start scene loads.
  static constexpr double STARTUP_TIME_LIMIT = 10.0;
  bool LoadScene(const std::string& name, std::string& error);

  struct Parts;
  AppOptions _options;
  std::unique_ptr<Parts> _parts;
  bool _shutDown = false;
};

}  // namespace app
