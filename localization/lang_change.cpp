/*
 * Starts a language load in LocalizationManager and follows it through the manager's isReady flag
 * from a routine. LanguageChange checks the code and the manager first, so the panel appears only
 * when a load can start. The routine then reloads the active scene, where each LocalizedText looks
 * up its key again.
 */
#include "localization/lang_change.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/scene/scene_manager.h"
#include "localization/localization_manager.h"

void LangChange::Register(engine::ComponentRegistry& registry) {
  registry.Add<LangChange>("LangChange")
      .Field("_langFileName", &LangChange::_langFileName)
      .Field("_panel", &LangChange::_panel)
      .State("_isWaiting", &LangChange::_isWaiting)
      .Method("LanguageChange", &LangChange::LanguageChange);
}

void LangChange::LanguageChange() {
  if (_isWaiting) return;
  if (!LocalizationManager::IsLanguageCode(_langFileName)) {
    engine::LogError("LangChange at '" + GetSceneObject().GetPath() + "': '" + _langFileName +
                     "' is not a language code (EN, RU, DE, ES, PT); the button does nothing");
    return;
  }
  LocalizationManager* manager = LocalizationManager::instance;
  if (!manager) {
    engine::LogWarning("LangChange: no LocalizationManager runs; the language stays as it is");
    return;
  }
  if (_panel) _panel->SetActive(true);
  if (!manager->StartLocalizedProcess(_langFileName)) return;
  // Blocks further presses until the scene is replaced; it is cleared only when the reload cannot
  // start.
  _isWaiting = true;
  StartRoutine(LanguageChangeWaiting());
}

engine::Routine LangChange::LanguageChangeWaiting() {
  // The load clears isReady one frame after it starts; a reload before that would show the old
  // texts again.
  while (LocalizationManager::instance && LocalizationManager::instance->isReady) co_await engine::WaitNextFrame();
  while (LocalizationManager::instance && !LocalizationManager::instance->isReady) co_await engine::WaitNextFrame();
  engine::SceneManager* scenes = engine::SceneManager::Current();
  if (!scenes) {
    engine::LogError("LangChange: no scene manager; the scene is not reloaded");
    _isWaiting = false;
    co_return;
  }
  // A pause must not carry into the reloaded scene.
  engine::Time::SetTimeScale(1.0f);
  if (!scenes->LoadScene(scenes->GetActiveScene().GetName())) _isWaiting = false;
}
