#pragma once
// UISystem: hands pointers (touches, and the left mouse button as pointer −1) to the screen
// interface before the frame update. A pointer that goes down on a pointer target belongs to the
// interface until it is released, so the game's look and move code skips it.
#include <map>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/system.h"
#include "engine/math/types.h"

namespace engine {

class Graphic;
class Button;
class Slider;
class Joystick;
class Text;
class SceneObject;

class UISystem : public System {
 public:
  static constexpr int MOUSE_POINTER = -1;

  UISystem();
  ~UISystem() override;
  static UISystem* Current();

  void OnInputDispatch() override;

  // The top-most pointer target under a screen point, or nullptr.
  Graphic* HitTest(Vector2 screenPoint) const;
  // True while the pointer (finger id, or MOUSE_POINTER) that went down on the interface is held.
  bool IsPointerClaimed(int pointerId) const;
  static bool IsPointerOverUI(int pointerId);

  // Presses a button as the player would; false with a reason when it is hidden, blocked or not interactable.
  static bool Click(Button& button, std::string& reason);
  struct VisibleText {
    std::string path;
    std::string text;
  };
  // Every drawn text with something in it, in drawing order.
  static std::vector<VisibleText> VisibleTexts();

 private:
  struct Claim {
    Ref<Button> button;
    Ref<Slider> slider;
    Ref<Joystick> joystick;
  };
  void PointerDown(int id, Vector2 p);
  void PointerMove(int id, Vector2 p);
  void PointerUp(int id, Vector2 p);

  std::map<int, Claim> _claims;
};

}  // namespace engine
