#pragma once
// ChangeButtonImg: the crouch button. Each press toggles the crouch and swaps the button's picture
// with the other one — on every press, also when the controller refuses to crouch because it is
// blocked.
#include <string>

#include "engine/core/component_registry.h"
#include "engine/core/ref.h"
#include "engine/ui/controls.h"
#include "player/fps_controller_player.h"
#include "ui/button_cotroller.h"

class ChangeButtonImg : public ButtonCotroller {
 public:
  static void Register(engine::ComponentRegistry& registry);

  void OnStart() override;
  // Crouch toggle, then the picture now shown and the other one change places.
  void ChangeImgState();
  // With its object active and the game not paused.
  void OnKeyPressed() override;

  // Designer-set: the other picture of the button (a picture path under assets/).
  std::string ImgChanget;
  std::string _currentImg;
  std::string _nextImg;
  // Designer-set: the player's controller.
  engine::Ref<FPSControllerPlayer> _fPS;

 private:
  engine::Image* ButtonImage() const;

  engine::Ref<engine::Button> _btn;
};
