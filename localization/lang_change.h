#pragma once
// LangChange: a language button. It loads the texts of another language and then reloads the
// running scene, so that every text of the scene is filled again in the new language.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/component_registry.h"
#include "engine/core/ref.h"

class LangChange : public engine::Behaviour {
 public:
  static void Register(engine::ComponentRegistry& registry);

  // Bound to the button. Only the five language codes are accepted; any other designer value is
  // refused with a log line. A second press while the language loads is ignored.
  void LanguageChange();

  // Designer-set: the code of the language the button selects ("EN", "RU", "DE", "ES", "PT").
  std::string _langFileName;
  // Designer-set: shown while the new language loads.
  engine::Ref<engine::SceneObject> _panel;

 private:
  // Waits until the new load has begun (isReady false) and ended (true), then reloads the scene
  // directly by name: no loading panel, no advertisement, no BeforeCloceScene.
  engine::Routine LanguageChangeWaiting();

  bool _isWaiting = false;
};
