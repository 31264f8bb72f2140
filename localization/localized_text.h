#pragma once
// LocalizedText: fills the text element on its own object from a key when the element starts.
// The text is filled once; a language change reloads the scene instead of refreshing it.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/component_registry.h"

class LocalizedText : public engine::Behaviour {
 public:
  static void Register(engine::ComponentRegistry& registry);

  // The text of `key`, or the key itself when there is no text service.
  void OnStart() override;

  // Designer-set: the key of the text to show.
  std::string key;
};
