#pragma once
// DifficultyDescription: the main menu's text that describes the chosen difficulty, from the text
// keys of the three descriptions.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/component_registry.h"
#include "engine/core/ref.h"
#include "engine/ui/graphic.h"

class DifficultyDescription : public engine::Behaviour {
 public:
  static void Register(engine::ComponentRegistry& registry);

  // Takes the text element on its own object.
  void Init();
  // The text of _hard for 3, of _easy for 1, of _normal otherwise.
  void SetDescription(int difficulty);
  // The localized text of `key`, or `key` itself when there is no text service.
  std::string GetText(const std::string& key) const;

  engine::Ref<engine::Text> _description;
  // Designer-set: text keys of the three descriptions.
  std::string _easy;
  std::string _normal;
  std::string _hard;
};
