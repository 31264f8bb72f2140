/*
 * Writes the looked-up text into the Text component once, at start. The manager's load should have
 * ended by then, because an empty table gives missingTextString and nothing here asks again.
 */
#include "localization/localized_text.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/ui/graphic.h"
#include "localization/localization_manager.h"

void LocalizedText::Register(engine::ComponentRegistry& registry) {
  registry.Add<LocalizedText>("LocalizedText").Field("key", &LocalizedText::key);
}

void LocalizedText::OnStart() {
  engine::Text* text = GetComponent<engine::Text>();
  if (!text) {
    engine::LogWarning("LocalizedText '" + key + "' at '" + GetSceneObject().GetPath() + "' has no Text on its object");
    return;
  }
  text->text = LocalizationManager::instance ? LocalizationManager::instance->GetLocalizedValue(key) : key;
}
