#pragma once
// AudioFocus: the game's sound goes quiet while its window is in the background and comes back
// when the player returns. It works through the listener's master volume; a volume the game
// set while muted is kept instead of the one saved at muting.
namespace app::window {

class AudioFocus {
 public:
  void SetFocused(bool focused);
  bool IsMuted() const { return _muted; }

 private:
  bool _muted = false;
  float _savedVolume = 1.0f;
};

}  // namespace app::window
