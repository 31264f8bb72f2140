/*
 * Shows the description of a difficulty in the text element on its own object. Init looks the
 * element up, SetDescription picks a key and GetText translates it. Before Init, or without a Text
 * on the object, SetDescription changes nothing.
 */
#include "flow/difficulty_description.h"

#include "flow/data_static.h"
#include "localization/localization_manager.h"

void DifficultyDescription::Register(engine::ComponentRegistry& registry) {
  registry.Add<DifficultyDescription>("DifficultyDescription")
      .Field("_easy", &DifficultyDescription::_easy)
      .Field("_normal", &DifficultyDescription::_normal)
      .Field("_hard", &DifficultyDescription::_hard)
      .Method("SetDescription", &DifficultyDescription::SetDescription);
}

void DifficultyDescription::Init() { _description = GetComponent<engine::Text>(); }

void DifficultyDescription::SetDescription(int difficulty) {
  if (!_description) return;
  // Each branch names a string member, so the reference binds to it without a copy.
  const std::string& key = difficulty == DataStatic::DifficultyHard    ? _hard
                           : difficulty == DataStatic::DifficultyGhost ? _easy
                                                                       : _normal;
  _description->text = GetText(key);
}

std::string DifficultyDescription::GetText(const std::string& key) const {
  return LocalizationManager::instance ? LocalizationManager::instance->GetLocalizedValue(key) : key;
}
