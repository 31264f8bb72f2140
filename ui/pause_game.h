#pragma once
// PauseGame: stops and resumes the whole game through the time scale (0 and 1), for event lists
// bound in the scenes. While paused, physics, frame time and timed waits in seconds stand still.
#include "engine/core/behaviour.h"
#include "engine/core/component_registry.h"

class PauseGame : public engine::Behaviour {
 public:
  static void Register(engine::ComponentRegistry& registry);

  void Pause();
  void UnPause();
};
