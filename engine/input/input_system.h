#pragma once
// InputSystem: owns the engine's Input, publishes it as Input::Current() and latches it at the
// start of every frame with the real (unscaled) frame time, so axes keep smoothing while paused.
#include "engine/core/system.h"
#include "engine/input/input.h"

namespace engine {

class InputSystem : public System {
 public:
  InputSystem();
  ~InputSystem() override;

  void OnFrameBegin() override;
  Input& GetInput() { return _input; }

 private:
  Input _input;
};

}  // namespace engine
