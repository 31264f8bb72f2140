#pragma once
// EndPanel: the panel shown after a finale, made from its template under the finale's canvas.
// Its button leads back to the main menu through the scene controller that the finale hands it.
#include "engine/core/behaviour.h"
#include "engine/core/component_registry.h"
#include "engine/core/ref.h"

class SceneStateController;

class EndPanel : public engine::Behaviour {
 public:
  static void Register(engine::ComponentRegistry& registry);

  // Keeps the controller that GoMainMenu uses; the finale calls it right after creating the panel.
  void SetSceneManager(SceneStateController* sceneStateController);
  // The main menu without an interstitial, then the panel goes. Without a controller nothing can
  // be loaded: the problem is logged and the panel stays, so the player is not left without it.
  void GoMainMenu();
  // Does nothing.
  void CursorChangeState(bool isVisible);

  engine::Ref<SceneStateController> _sceneStateController;
};
