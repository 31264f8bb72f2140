#pragma once
// ReplaserNamePolicy: puts the product name into the policy text of its own object in place of
// every "NAMEAPP". Place it after the object's LocalizedText, so that it works on the text of the
// current language.
#include <string>
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/component_registry.h"

class ReplaserNamePolicy : public engine::Behaviour {
 public:
  static void Register(engine::ComponentRegistry& registry);

  static constexpr std::string_view TemporyName = "NAMEAPP";

  // `text` with every TemporyName replaced by `name`, left to right; inserted names are not
  // searched again.
  static std::string ReplaceName(std::string_view text, std::string_view name);

  void OnStart() override;
};
