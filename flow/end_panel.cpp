/*
 * Leads from the end panel back to the main menu. The scene controller has to be in place before
 * GoMainMenu runs, which requests the menu scene and then removes the panel's own object.
 */
#include "flow/end_panel.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "flow/scene_state_controller.h"

void EndPanel::Register(engine::ComponentRegistry& registry) {
  registry.Add<EndPanel>("EndPanel")
      .Field("_sceneStateController", &EndPanel::_sceneStateController)
      .Method("GoMainMenu", &EndPanel::GoMainMenu)
      .Method("CursorChangeState", &EndPanel::CursorChangeState);
}

void EndPanel::SetSceneManager(SceneStateController* sceneStateController) {
  _sceneStateController = sceneStateController;
}

void EndPanel::GoMainMenu() {
  if (!_sceneStateController) {
    engine::LogError("EndPanel at '" + GetSceneObject().GetPath() +
                     "': no SceneStateController was handed to the panel (SetSceneManager); the main menu cannot be loaded");
    return;
  }
  _sceneStateController->LoadNextScene(Scenes::MainMenu);
  // This component lives on the object being destroyed, so Destroy comes last and no member is
  // used after it.
  engine::SceneObject& self = GetSceneObject();
  self.SetActive(false);
  self.GetEngine().Destroy(&self);
}

// Remains callable by name through the registration above; the argument is ignored.
void EndPanel::CursorChangeState(bool /*isVisible*/) {}
