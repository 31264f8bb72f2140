/*
 * Hands one component registry to the Register function of each interface type listed, so a new
 * type becomes known through this call only once it has a line here.
 */
#include "engine/ui/register.h"

#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void RegisterUiComponents(ComponentRegistry& registry) {
  RectTransform::Register(registry);
  Canvas::Register(registry);
  CanvasGroup::Register(registry);
  Text::Register(registry);
  Image::Register(registry);
  Button::Register(registry);
  Slider::Register(registry);
  Joystick::Register(registry);
}

}  // namespace engine
