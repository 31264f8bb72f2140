/*
 * Polls one key per frame and passes a press on to the KeyPressed subscribers. Creation decides
 * whether the listener lives on: on a touch device it destroys itself, otherwise it turns its
 * prompt on. Each enabling stamps the frame number, which OnFrame compares before it reports a
 * key.
 */
#include "ui/keyboard_listener.h"

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "flow/data_static.h"

void KeyBoardListener::Register(engine::ComponentRegistry& registry) {
  registry.Add<KeyBoardListener>("KeyBoardListener")
      .Field("_keyCode", &KeyBoardListener::_keyCode)
      .Field("_textKeyControlPrompt", &KeyBoardListener::_textKeyControlPrompt)
      .Field("_canvas", &KeyBoardListener::_canvas)
      .Getter("KeyPressedSubscribers",
              [](const KeyBoardListener& l) { return engine::Value(static_cast<double>(l.KeyPressed.Count())); })
      .Method("Remove", &KeyBoardListener::Remove)
      .Method("ChangeKeyPromptVision", &KeyBoardListener::ChangeKeyPromptVision)
      .Method("ToggleKeyBoard", &KeyBoardListener::ToggleKeyBoard);
}

void KeyBoardListener::OnCreate() {
  if (DataStatic::IsMobileDevice) {
    Remove();
    return;
  }
  ChangeKeyPromptVision(true);
}

void KeyBoardListener::OnEnable() { _enabledFrame = engine::Time::FrameCount(); }

void KeyBoardListener::OnFrame() {
  engine::Input* input = engine::Input::Current();
  if (!input || _keyCode == engine::KeyCode::None) return;
  // Enabled in frame 100, the listener drops a key that goes down in frame 100 and raises one that
  // goes down in frame 101.
  if (engine::Time::FrameCount() == _enabledFrame) return;
  if (input->GetKeyDown(_keyCode)) KeyPressed.Raise();
}

void KeyBoardListener::Remove() {
  engine::Engine& engine = GetSceneObject().GetEngine();
  if (_textKeyControlPrompt) {
    engine::SceneObject& prompt = _textKeyControlPrompt->GetSceneObject();
    prompt.SetActive(false);
    engine.Destroy(&prompt);
  }
  engine.Destroy(this);
}

void KeyBoardListener::ChangeKeyPromptVision(bool visionState) {
  if (!_textKeyControlPrompt) return;
  _textKeyControlPrompt->GetSceneObject().SetActive(visionState && IsEnabled());
}

// Does not set the prompt itself. ChangeKeyPromptVision reads the enabled state, so call it after
// this one.
void KeyBoardListener::ToggleKeyBoard(bool state) { SetEnabled(state); }
