#pragma once
// LinkPolicy: the privacy-policy link of the consent scene.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/component_registry.h"

class LinkPolicy : public engine::Behaviour {
 public:
  static void Register(engine::ComponentRegistry& registry);

  // Opens _policyUrl in the system browser. Only an absolute http or https address is opened,
  // without a shell; anything else is refused with a log line.
  void GoToLink();

  // Designer-set: the address of the privacy policy page.
  std::string _policyUrl;
};
