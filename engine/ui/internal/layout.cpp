/*
 * Works out where interface elements lie and what the canvases and groups above them impose. A
 * rectangle is resolved from its parent's, up to a canvas whose size is the screen divided by its
 * scale factor; ScreenRect multiplies by that factor to return to pixels. Rectangles are computed
 * anew on each call. Enabled canvases register themselves in one shared list, from which
 * ActiveCanvases takes the drawing order.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {
// Created on first use. It holds plain pointers without owning them, so OnDisable must remove a
// canvas before it is destroyed.
std::vector<Canvas*>& CanvasList() {
  static std::vector<Canvas*> list;
  return list;
}
Vector2 ScreenSize() {
  Input* input = Input::Current();
  // Without an input system the default screen size stands in, so layout still gives a result.
  return input ? Vector2(static_cast<float>(input->ScreenWidth()), static_cast<float>(input->ScreenHeight()))
               : Vector2(Input::DEFAULT_SCREEN_WIDTH, Input::DEFAULT_SCREEN_HEIGHT);
}
}  // namespace

void RectTransform::Register(ComponentRegistry& r) {
  r.Add<RectTransform>("RectTransform")
      .Field("anchorMin", &RectTransform::anchorMin)
      .Field("anchorMax", &RectTransform::anchorMax)
      .Field("pivot", &RectTransform::pivot)
      .Field("anchoredPosition", &RectTransform::anchoredPosition)
      .Field("sizeDelta", &RectTransform::sizeDelta);
}

Canvas* RectTransform::GetCanvas() const { return GetSceneObject().GetComponentInParent<Canvas>(true); }

Rect RectTransform::CanvasRect() const {
  Rect parent;
  const Transform* up = GetTransform().Parent();
  const RectTransform* parentRect = up ? up->GetSceneObject().GetComponent<RectTransform>() : nullptr;
  // A canvas fills the screen whatever its own anchors say, and this ends the climb through the
  // parents.
  if (GetSceneObject().GetComponent<Canvas>()) {
    return GetSceneObject().GetComponent<Canvas>()->CanvasRect();
  }
  // Only the direct parent is asked for a rectangle; if it has none, the element is laid out
  // against the whole canvas, or the screen when there is no canvas.
  if (parentRect) {
    parent = parentRect->CanvasRect();
  } else if (Canvas* canvas = GetCanvas()) {
    parent = canvas->CanvasRect();
  } else {
    Vector2 s = ScreenSize();
    parent = {0, 0, s.x, s.y};
  }
  Vector2 minPoint{parent.x + anchorMin.x * parent.width, parent.y + anchorMin.y * parent.height};
  Vector2 maxPoint{parent.x + anchorMax.x * parent.width, parent.y + anchorMax.y * parent.height};
  // sizeDelta adds to the span between the anchors. Anchors 0 and 1 on a 1920 wide parent with
  // sizeDelta -40 give 1880; equal anchors give sizeDelta itself.
  Vector2 size = (maxPoint - minPoint) + sizeDelta;
  Vector2 anchorRef = minPoint + (maxPoint - minPoint) * pivot;
  Vector2 pivotPosition = anchorRef + anchoredPosition;
  // Steps back from the pivot to the corner: anchors and pivot at 0.5, width 200 and no offset put
  // x at 960 - 100 = 860 on a 1920 wide parent.
  return {pivotPosition.x - pivot.x * size.x, pivotPosition.y - pivot.y * size.y, size.x, size.y};
}

Rect RectTransform::ScreenRect() const {
  Rect r = CanvasRect();
  Canvas* canvas = GetCanvas();
  float s = canvas ? canvas->ScaleFactor() : 1.0f;
  return {r.x * s, r.y * s, r.width * s, r.height * s};
}

void Canvas::Register(ComponentRegistry& r) {
  r.Add<Canvas>("Canvas")
      .Field("sortOrder", &Canvas::sortOrder)
      .Field("scaleWithScreenSize", &Canvas::scaleWithScreenSize)
      .Field("referenceResolution", &Canvas::referenceResolution)
      .Field("match", &Canvas::match);
}

void Canvas::OnEnable() {
  auto& list = CanvasList();
  // Enabling twice must not list a canvas twice, or it would appear twice in ActiveCanvases.
  if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}
void Canvas::OnDisable() {
  auto& list = CanvasList();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

std::vector<Canvas*> Canvas::ActiveCanvases() {
  std::vector<Canvas*> out;
  for (Canvas* c : CanvasList()) {
    if (c->IsActiveAndEnabled()) out.push_back(c);
  }
  // Stable, so canvases with equal sort order keep the order in which they were enabled.
  std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
  return out;
}

float Canvas::ScaleFactor() const {
  // A reference size of zero or less would break the division and logarithm below, so the scale
  // falls back to 1.
  if (!scaleWithScreenSize || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
  Vector2 s = ScreenSize();
  float logW = std::log2(s.x / referenceResolution.x);
  float logH = std::log2(s.y / referenceResolution.y);
  // Blending logarithms makes doubling and halving cancel out. A 3840x1080 screen against
  // 1920x1080 has ratios 2 and 1; match 0.5 gives 2^0.5, about 1.41.
  return std::pow(2.0f, logW + (logH - logW) * std::clamp(match, 0.0f, 1.0f));
}

Rect Canvas::CanvasRect() const {
  Vector2 s = ScreenSize() / ScaleFactor();
  return {0, 0, s.x, s.y};
}

void CanvasGroup::Register(ComponentRegistry& r) {
  r.Add<CanvasGroup>("CanvasGroup")
      .Field("alpha", &CanvasGroup::alpha)
      .Field("interactable", &CanvasGroup::interactable)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
      .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

GroupState ResolveGroups(const SceneObject& object) {
  GroupState state;
  for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
    const CanvasGroup* group = t->GetSceneObject().GetComponent<CanvasGroup>();
    // A disabled group is skipped entirely, including its ignoreParentGroups flag.
    if (!group || !group->IsEnabled()) continue;
    state.alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
    state.interactable = state.interactable && group->interactable;
    state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
    // Tested last, so the group that cuts off its parents still applies its own values.
    if (group->ignoreParentGroups) break;
  }
  return state;
}

}  // namespace engine
