#pragma once
// PortalGamesLang: the web portal's language hook. It has nothing to do outside the browser
// build; scenes may carry it so that one scene file serves every build.
#include "engine/core/behaviour.h"
#include "engine/core/component_registry.h"

class PortalGamesLang : public engine::Behaviour {
 public:
  static void Register(engine::ComponentRegistry& registry);
};
