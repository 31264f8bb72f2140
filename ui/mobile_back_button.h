#pragma once
// MobileBackButton: the phone's back key (the engine's back key, Escape). On a touch device it goes
// back to NameSceneBefore, or quits when that is empty. With a keyboard, Escape belongs to the
// settings window instead, so this button does nothing there.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/component_registry.h"

class MobileBackButton : public engine::Behaviour {
 public:
  static void Register(engine::ComponentRegistry& registry);

  void OnFrame() override;
  // Quits when NameSceneBefore is empty, else loads that scene directly by name (no loading panel,
  // no advertisement).
  void GoBackScene();

  // Designer-set: the scene to go back to; empty means quit.
  std::string NameSceneBefore;
};
