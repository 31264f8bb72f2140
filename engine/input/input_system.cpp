/*
 * Ties an Input's publication to this object's lifetime; destruction leaves an instance published
 * later in place.
 */
#include "engine/input/input_system.h"

#include "engine/core/time.h"

namespace engine {

InputSystem::InputSystem() { Input::SetCurrent(&_input); }

InputSystem::~InputSystem() {
  if (Input::Current() == &_input) Input::SetCurrent(nullptr);
}

void InputSystem::OnFrameBegin() { _input.BeginFrame(Time::UnscaledDeltaTime()); }

}  // namespace engine
