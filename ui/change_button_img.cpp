/*
 * Toggles the crouch and swaps two picture paths on a button. OnStart takes the shown picture from
 * the Image and queues ImgChanget as the next one; from then on each ChangeImgState exchanges the
 * shown and the queued path.
 */
#include "ui/change_button_img.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/ui/graphic.h"

void ChangeButtonImg::Register(engine::ComponentRegistry& registry) {
  registry.Add<ChangeButtonImg>("ChangeButtonImg")
      .Base<ButtonCotroller>()
      .Field("ImgChanget", &ChangeButtonImg::ImgChanget)
      .Field("_fPS", &ChangeButtonImg::_fPS)
      .State("_currentImg", &ChangeButtonImg::_currentImg)
      .State("_nextImg", &ChangeButtonImg::_nextImg)
      .Method("ChangeImgState", &ChangeButtonImg::ChangeImgState);
}

engine::Image* ChangeButtonImg::ButtonImage() const { return GetComponent<engine::Image>(); }

void ChangeButtonImg::OnStart() {
  _btn = GetComponent<engine::Button>();
  if (engine::Image* image = ButtonImage()) _currentImg = image->sprite;
  _nextImg = ImgChanget;
}

void ChangeButtonImg::ChangeImgState() {
  if (_fPS) _fPS->Crounch();
  engine::Image* image = ButtonImage();
  // The crouch has already been toggled here, so a button without an Image still crouches.
  if (!image) return;
  // With A shown and B queued, this leaves B shown and A queued.
  _currentImg = image->sprite;
  image->sprite = _nextImg;
  _nextImg = _currentImg;
}

void ChangeButtonImg::OnKeyPressed() {
  if (GetSceneObject().ActiveSelf() && engine::Time::TimeScale() > 0.0f) ChangeImgState();
}
