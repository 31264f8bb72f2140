/*
 * Turns touches and the left mouse button into presses on joysticks, sliders and buttons.
 * OnInputDispatch feeds each pointer to PointerDown, PointerMove or PointerUp. A press is
 * hit-tested and recorded in _claims; later moves and the release follow that claim, not whatever
 * lies under the pointer by then. Click and VisibleTexts are static and work on buttons and
 * canvases directly, without any pointer. Current returns the system constructed last, until that
 * one is destroyed.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <functional>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {
UISystem* g_current = nullptr;

// Graphics of a canvas in drawing order: parents before children, siblings in order.
void CollectGraphics(SceneObject& object, std::vector<Graphic*>& out) {
  // An inactive object cuts off its whole subtree, since its children are reached only past this
  // test.
  if (!object.ActiveInHierarchy()) return;
  for (Graphic* g : object.GetComponents<Graphic>()) out.push_back(g);
  for (Transform* child : object.GetTransform().Children()) CollectGraphics(child->GetSceneObject(), out);
}

void CollectTexts(SceneObject& object, std::vector<UISystem::VisibleText>& out) {
  if (!object.ActiveInHierarchy()) return;
  for (Text* t : object.GetComponents<Text>()) {
    if (t->IsDrawn() && !t->text.empty() && t->DrawColor().a > 0.0f) out.push_back({object.GetPath(), t->text});
  }
  for (Transform* child : object.GetTransform().Children()) CollectTexts(child->GetSceneObject(), out);
}

// Climbs from the object through its parents to the first T, so a press on a button's label
// reaches the button. A disabled T ends the search with null instead of passing the press to
// another T further up. The canvas object is itself examined before the climb stops there.
template <class T>
T* HandlerAbove(SceneObject& object) {
  for (Transform* t = &object.GetTransform(); t; t = t->Parent()) {
    if (T* handler = t->GetSceneObject().GetComponent<T>()) return handler->IsActiveAndEnabled() ? handler : nullptr;
    if (t->GetSceneObject().GetComponent<Canvas>()) break;
  }
  return nullptr;
}
}  // namespace

UISystem::UISystem() { g_current = this; }
UISystem::~UISystem() {
  // With two systems alive, destroying the older one must not clear the pointer to the newer one.
  if (g_current == this) g_current = nullptr;
}
UISystem* UISystem::Current() { return g_current; }

Graphic* UISystem::HitTest(Vector2 p) const {
  std::vector<Canvas*> canvases = Canvas::ActiveCanvases();
  // The top-most canvas first; within it the last drawn graphic first.
  for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
    std::vector<Graphic*> graphics;
    CollectGraphics((*c)->GetSceneObject(), graphics);
    for (auto g = graphics.rbegin(); g != graphics.rend(); ++g) {
      Graphic* graphic = *g;
      // A graphic that fails a test is passed over and the search goes on, so the pointer can
      // reach something drawn beneath it.
      if (!graphic->raycastTarget || !graphic->IsActiveAndEnabled()) continue;
      if (!ResolveGroups(graphic->GetSceneObject()).blocksRaycasts) continue;
      RectTransform* rt = graphic->GetComponent<RectTransform>();
      if (rt && rt->ScreenRect().Contains(p)) return graphic;
    }
  }
  return nullptr;
}

bool UISystem::IsPointerClaimed(int pointerId) const { return _claims.count(pointerId) != 0; }
bool UISystem::IsPointerOverUI(int pointerId) { return g_current && g_current->IsPointerClaimed(pointerId); }

void UISystem::OnInputDispatch() {
  Input* input = Input::Current();
  if (!input) return;
  for (int i = 0; i < input->TouchCount(); ++i) {
    const Touch& t = input->GetTouch(i);
    switch (t.Phase) {
      case TouchPhase::Began: PointerDown(t.FingerId, t.Position); break;
      case TouchPhase::Moved:
      case TouchPhase::Stationary: PointerMove(t.FingerId, t.Position); break;
      case TouchPhase::Ended:
      case TouchPhase::Canceled: PointerUp(t.FingerId, t.Position); break;
    }
  }
  Vector2 mouse = input->MousePosition();
  // On the frame of the press the else leaves out PointerMove, because PointerDown already ends
  // with one.
  if (input->GetMouseButtonDown(0)) PointerDown(MOUSE_POINTER, mouse);
  else if (input->GetMouseButton(0)) PointerMove(MOUSE_POINTER, mouse);
  // Tested separately and last: when press and release are reported in one frame, the claim
  // already exists for PointerUp to find.
  if (input->GetMouseButtonUp(0)) PointerUp(MOUSE_POINTER, mouse);
}

void UISystem::PointerDown(int id, Vector2 p) {
  Graphic* hit = HitTest(p);
  if (!hit) return;
  Claim claim;
  SceneObject& object = hit->GetSceneObject();
  // The order of these branches sets precedence, not nearness: a button nested in a slider gives
  // its press to the slider, even when that slider is not interactable.
  if (Joystick* joystick = HandlerAbove<Joystick>(object)) {
    claim.joystick = joystick;
    joystick->PointerDown(id, p);
  } else if (Slider* slider = HandlerAbove<Slider>(object)) {
    if (slider->IsInteractable()) {
      claim.slider = slider;
      slider->pressed = true;
    }
  } else if (Button* button = HandlerAbove<Button>(object)) {
    if (button->IsInteractable()) {
      claim.button = button;
      button->pressed = true;
    }
  }
  // Stored even when all three references are empty, as for a plain raycast image or a button that
  // is not interactable. The pointer then still counts as claimed, although nothing reacts to it.
  _claims[id] = claim;
  // Applies the press position at once, so a slider jumps to the touched point without waiting for
  // a drag. It has to follow the store above, because PointerMove looks the claim up.
  PointerMove(id, p);
}

void UISystem::PointerMove(int id, Vector2 p) {
  auto it = _claims.find(id);
  if (it == _claims.end()) return;
  if (it->second.joystick) it->second.joystick->PointerDrag(id, p);
  if (Slider* slider = it->second.slider.Get()) {
    if (RectTransform* rt = slider->GetComponent<RectTransform>()) {
      Rect r = rt->ScreenRect();
      // The value is the pointer's fraction of the slider's width: with x = 100 and width = 200, a
      // pointer at 150 gives 0.25. The test on width prevents a division by zero.
      if (r.width > 0) slider->SetNormalizedValue((p.x - r.x) / r.width);
    }
  }
}

void UISystem::PointerUp(int id, Vector2 p) {
  auto it = _claims.find(id);
  if (it == _claims.end()) return;
  // Copied and erased before the handlers run, so the pointer is no longer claimed by the time
  // Press is called.
  Claim claim = it->second;
  _claims.erase(it);
  if (claim.joystick) claim.joystick->PointerUp(id);
  if (claim.slider) claim.slider->pressed = false;
  if (Button* button = claim.button.Get()) {
    button->pressed = false;
    // A click is a press and a release on the same button.
    Graphic* hit = HitTest(p);
    // Comparing handlers instead of graphics lets the press land on the label and the release on
    // the background of the same button.
    if (hit && HandlerAbove<Button>(hit->GetSceneObject()) == button) button->Press();
  }
}

// Reports the first check that fails and leaves `reason` untouched on success. Press is called
// directly: no hit test is made and no claim is recorded.
bool UISystem::Click(Button& button, std::string& reason) {
  if (!button.IsActiveAndEnabled()) {
    reason = "the button is hidden";
    return false;
  }
  Canvas* canvas = button.GetSceneObject().GetComponentInParent<Canvas>(true);
  if (!canvas || !canvas->IsActiveAndEnabled()) {
    reason = "the button's canvas is not shown";
    return false;
  }
  if (!ResolveGroups(button.GetSceneObject()).blocksRaycasts) {
    reason = "a canvas group lets the pointer through this button";
    return false;
  }
  if (!button.IsInteractable()) {
    reason = "the button is not interactable";
    return false;
  }
  button.Press();
  return true;
}

std::vector<UISystem::VisibleText> UISystem::VisibleTexts() {
  std::vector<VisibleText> out;
  for (Canvas* canvas : Canvas::ActiveCanvases()) CollectTexts(canvas->GetSceneObject(), out);
  return out;
}

}  // namespace engine
