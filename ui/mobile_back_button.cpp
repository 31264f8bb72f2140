/*
 * Polls the back key on touch devices and hands a press to GoBackScene, which is also registered
 * as a method for callers other than the key. That method ends the application or asks the current
 * scene manager for the named scene.
 */
#include "ui/mobile_back_button.h"

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/scene/scene_manager.h"
#include "flow/data_static.h"

void MobileBackButton::Register(engine::ComponentRegistry& registry) {
  registry.Add<MobileBackButton>("MobileBackButton")
      .Field("NameSceneBefore", &MobileBackButton::NameSceneBefore)
      .Method("GoBackScene", &MobileBackButton::GoBackScene);
}

void MobileBackButton::OnFrame() {
  if (!DataStatic::IsMobileDevice) return;
  engine::Input* input = engine::Input::Current();
  if (input && input->GetKeyDown(engine::BACK_KEY)) GoBackScene();
}

// Has no device check of its own, so a direct call works with a keyboard too.
void MobileBackButton::GoBackScene() {
  if (NameSceneBefore.empty()) {
    engine::Application::Current().Quit();
    return;
  }
  engine::SceneManager* scenes = engine::SceneManager::Current();
  if (!scenes) {
    engine::LogWarning("MobileBackButton at '" + GetSceneObject().GetPath() + "': no scene manager to load '" +
                       NameSceneBefore + "'");
    return;
  }
  scenes->LoadScene(NameSceneBefore);
}
