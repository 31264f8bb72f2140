#pragma once
// Canvas: the root of a screen interface. Disabled, nothing under it is drawn or hit by the pointer,
// but its objects keep running. With scale-with-screen-size, one canvas unit is
// screen / referenceResolution pixels, blending width and height by `match` (0 width, 1 height).
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/component_registry.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class Canvas : public Behaviour {
 public:
  static void Register(ComponentRegistry& registry);
  // Enabled canvases of active objects, lowest sort order first (drawn first).
  static std::vector<Canvas*> ActiveCanvases();

  void OnEnable() override;
  void OnDisable() override;

  float ScaleFactor() const;
  // The whole screen in canvas units.
  Rect CanvasRect() const;

  int sortOrder = 0;
  bool scaleWithScreenSize = true;
  Vector2 referenceResolution{1920.0f, 1080.0f};
  float match = 0.5f;
};

// CanvasGroup: alpha, interactability and pointer blocking for everything below it.
class CanvasGroup : public Behaviour {
 public:
  static void Register(ComponentRegistry& registry);

  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;
};

// The combined effect of the groups above an object (until one that ignores its parents).
struct GroupState {
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
};
GroupState ResolveGroups(const SceneObject& object);

}  // namespace engine
