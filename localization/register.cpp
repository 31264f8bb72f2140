/*
 * Adds the localization component types to the engine's registry in one call; none of them names
 * another as its base.
 */
#include "localization/register.h"

#include "localization/lang_change.h"
#include "localization/localization_manager.h"
#include "localization/localized_text.h"
#include "localization/portal_games_lang.h"

void RegisterLocalizationComponents(engine::ComponentRegistry& registry) {
  LocalizationManager::Register(registry);
  LocalizedText::Register(registry);
  LangChange::Register(registry);
  PortalGamesLang::Register(registry);
}
