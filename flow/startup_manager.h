#pragma once
// StartupManager: the behaviour of the first scene. It keeps the screen awake, matches the frame
// rate to the display, asks whether the consent question was answered (and if so passes the
// answer to the SDK), starts loading the texts, and as soon as they are ready leaves for the
// consent scene or the main menu.
#include <optional>

#include "engine/core/behaviour.h"
#include "engine/core/component_registry.h"
#include "engine/core/ref.h"
#include "engine/platform/refresh_rate.h"
#include "flow/scenes.h"

class PersonalizedAd;
class SceneStateController;

class StartupManager : public engine::Behaviour {
 public:
  static void Register(engine::ComponentRegistry& registry);

  // Whole frames per second for a display refresh rate, truncated; none when the ratio has a
  // zero denominator or gives no positive finite rate, so the engine keeps its default.
  static std::optional<int> FrameRateFor(const engine::RefreshRate& rate);

  void OnCreate() override;
  void OnStart() override;

  // Designer-set: the object that carries the scene's SceneStateController.
  engine::Ref<engine::SceneObject> GOSceneStateController;

 private:
  engine::Routine LoadSavedPlayerData();

  engine::Ref<SceneStateController> _sceneStateController;
  engine::Ref<PersonalizedAd> _adStatePersonalized;
  Scenes _scene = Scenes::PolicyScene;
};
