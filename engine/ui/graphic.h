#pragma once
// The drawable screen-interface elements: Graphic (colour, pointer target), Text and Image.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/component_registry.h"

namespace engine {

class Graphic : public Behaviour {
 public:
  // Colour to draw with: own colour × the tint of a selectable driving it × the groups' alpha.
  Color DrawColor() const;
  // Drawn at all: active, enabled, under an enabled canvas.
  bool IsDrawn() const;

  Color color{1.0f, 1.0f, 1.0f, 1.0f};
  bool raycastTarget = true;
  Color tint{1.0f, 1.0f, 1.0f, 1.0f};  // set by a button or slider on the same object
};

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Text : public Graphic {
 public:
  static void Register(ComponentRegistry& registry);

  std::string text;
  float fontSize = 36.0f;  // canvas units
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool wrap = true;
  bool bold = false;
};

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

class Image : public Graphic {
 public:
  static void Register(ComponentRegistry& registry);

  float FillAmount() const { return _fillAmount; }
  // Clamped to 0..1.
  void SetFillAmount(float amount);

  std::string sprite;  // picture path under assets/, empty for a plain rectangle
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  bool fillClockwise = true;

 private:
  float _fillAmount = 1.0f;
};

}  // namespace engine
