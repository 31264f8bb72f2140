#pragma once
// UIHandler: the group of game controls that is hidden during the wake-up and the finales. The
// on-screen joystick comes back with the controls only on a touch device.
#include "engine/core/behaviour.h"
#include "engine/core/component_registry.h"
#include "engine/core/ref.h"
#include "engine/ui/controls.h"

class UIHandler : public engine::Behaviour {
 public:
  static void Register(engine::ComponentRegistry& registry);

  // Deactivates the joystick's object and this object.
  void HideUI();
  // Activates the joystick's object when the device is a touch device, then this object.
  void ShowUI();

  // Designer-set: the on-screen joystick.
  engine::Ref<engine::Joystick> _fixedJoystick;
};
