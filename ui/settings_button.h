#pragma once
// SettingsButton: one of the two buttons of the in-game settings window — the opener (which
// pauses the game) or the closer inside the window (which resumes it). The opener hides itself on
// creation until the wake-up is over. With a mouse, opening frees the pointer for the window and
// closing hands it back to the view.
#include <cstdint>

#include "engine/audio/audio_source.h"
#include "engine/core/component_registry.h"
#include "engine/core/ref.h"
#include "ui/keyboard_button_handler.h"
#include "ui/pause_game.h"

class SettingsButton : public KeyBoardButtonHandler {
 public:
  static void Register(engine::ComponentRegistry& registry);

  void AfterAwake() override;
  void OnDestroy() override;
  // The window's active state becomes _isOpener; the time scale 0 when opening, 1 when closing.
  void ToggleSettings();
  // With its own object active. Both buttons usually share one key (Escape), so the opener acts
  // only while the window is closed, and one press changes the window at most once.
  void OnKeyPressed() override;
  void CursorChangeState(bool isVisible);

  // Designer-set, not used by the code.
  engine::Ref<engine::AudioSource> _audioSource;
  engine::Ref<PauseGame> _pauseGame;
  // Designer-set: the settings window.
  engine::Ref<engine::SceneObject> _settings;
  // Designer-set: true on the button that opens the window, false on the one that closes it.
  bool _isOpener = false;

 private:
  // The frame in which a key press last opened or closed a settings window.
  static inline uint64_t _keyToggleFrame = UINT64_MAX;
};
