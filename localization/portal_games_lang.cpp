/*
 * Registers a component type that has no fields or methods to expose.
 */
#include "localization/portal_games_lang.h"

void PortalGamesLang::Register(engine::ComponentRegistry& registry) { registry.Add<PortalGamesLang>("PortalGamesLang"); }
