#pragma once
// DebugTextForDeleteProd: a debugging aid that writes messages to the log and into the text
// element on its own object.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/component_registry.h"

class DebugTextForDeleteProd : public engine::Behaviour {
 public:
  static void Register(engine::ComponentRegistry& registry);

  // Writes the name of its object to the log when sayName is set.
  void OnStart() override;
  void showDebug(const std::string& txt);

  // Designer-set.
  bool sayName = false;
};
