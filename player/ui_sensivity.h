#pragma once
// UISensivity: the settings slider for the look sensitivity. It starts at the controller's
// sensitivity; its label reads "<caption> <whole value>". The value is not kept between scenes.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/component_registry.h"
#include "engine/core/ref.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"
#include "player/fps_controller_player.h"

class UISensivity : public engine::Behaviour {
 public:
  static void Register(engine::ComponentRegistry& registry);

  void OnCreate() override;
  // Waits for the end of the frame, so that the label's caption has been filled, then labels it.
  void OnStart() override;
  // Applies the slider's value, truncated to a whole number; bound to the slider's change list.
  void SetSencivity();

  // Designer-set: the player's controller and the slider's label.
  engine::Ref<FPSControllerPlayer> _fPS;
  engine::Ref<engine::Text> _text;
  // The label's caption as found at start.
  std::string _defaultText;

 private:
  engine::Routine LabelAfterFrame();
  void ShowValue(int value);

  engine::Ref<engine::Slider> _slider;
  bool _settingUp = false;
};
