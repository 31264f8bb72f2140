/*
 * Decides whether a graphic is drawn and in which colour, and lists the Text and Image fields that
 * scene files can set. Both answers are worked out on each call from the object and what lies
 * above it, so nothing needs refreshing when a parent changes.
 */
#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace engine {

bool Graphic::IsDrawn() const {
  if (!IsActiveAndEnabled()) return false;
  Canvas* canvas = GetSceneObject().GetComponentInParent<Canvas>(true);
  // A graphic with no canvas above it is not drawn.
  return canvas && canvas->IsActiveAndEnabled();
}

Color Graphic::DrawColor() const {
  Color c = color * tint;
  // Opacities multiply: own alpha 1, tint alpha 0.5 and group alpha 0.5 give 0.25.
  c.a *= ResolveGroups(GetSceneObject()).alpha;
  return c;
}

void Text::Register(ComponentRegistry& r) {
  r.Add<Text>("Text")
      .Field("text", &Text::text)
      .Field("color", &Text::color)
      .Field("raycastTarget", &Text::raycastTarget)
      .Field("fontSize", &Text::fontSize)
      .Field("alignment", &Text::alignment)
      .Field("wrap", &Text::wrap)
      .Field("bold", &Text::bold);
}

void Image::Register(ComponentRegistry& r) {
  r.Add<Image>("Image")
      .Field("color", &Image::color)
      .Field("raycastTarget", &Image::raycastTarget)
      .Field("sprite", &Image::sprite)
      .Field("imageType", &Image::type)  // "type" names the component in scene files
      .Field("fillMethod", &Image::fillMethod)
      .Field("fillOrigin", &Image::fillOrigin)
      .Field("fillClockwise", &Image::fillClockwise)
      .Field("fillAmount", &Image::_fillAmount);
}

void Image::SetFillAmount(float amount) { _fillAmount = std::clamp(amount, 0.0f, 1.0f); }

}  // namespace engine
