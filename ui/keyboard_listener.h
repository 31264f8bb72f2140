#pragma once
// KeyBoardListener: one keyboard key of an on-screen button, with the small picture that shows the
// key next to the button. On a touch device it removes its prompt and itself when it is created, so
// no key is ever reported there. With a keyboard it stays, shows its prompt and raises KeyPressed
// in each frame in which its key goes down while it is enabled.
#include <cstdint>

#include "engine/core/action.h"
#include "engine/core/behaviour.h"
#include "engine/core/component_registry.h"
#include "engine/core/ref.h"
#include "engine/input/key_code.h"
#include "engine/input/key_code_field_codec.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

class KeyBoardListener : public engine::Behaviour {
 public:
  static void Register(engine::ComponentRegistry& registry);

  void OnCreate() override;
  void OnEnable() override;
  void OnFrame() override;

  // Deactivates and destroys the prompt picture's object (when there is one), then the listener.
  void Remove();
  // Shows the prompt when visionState is true and the listener is enabled; hides it otherwise.
  void ChangeKeyPromptVision(bool visionState);
  // Enables or disables the listener.
  void ToggleKeyBoard(bool state);

  // Designer-set: the key.
  engine::KeyCode _keyCode = engine::KeyCode::None;
  // Designer-set, may be empty: the picture that shows the key.
  engine::Ref<engine::Image> _textKeyControlPrompt;
  // Designer-set: the canvas the prompt belongs to.
  engine::Ref<engine::Canvas> _canvas;
  // Raised when the key is pressed; subscribers get no argument.
  engine::Action<> KeyPressed;

 private:
  // A key that went down in the frame the listener was enabled belongs to whatever enabled it
  // (a window that another listener of the same key just opened), not to this listener.
  uint64_t _enabledFrame = UINT64_MAX;
};
