#pragma once
// AudioFocus: the game's sound goes quiet while its window is in the background and comes back
// when the player returns. It mutes the audio system's output, so the game's own volume is
// never touched: one it sets meanwhile is what the player hears on coming back.
namespace engine {
class AudioSystem;
}

namespace app::window {

class AudioFocus {
 public:
  // The system to mute, once the game has started; until then (or in a build without sound) only
  // the state is kept.
  void SetAudio(engine::AudioSystem* audio) { _audio = audio; }
  void SetFocused(bool focused);
  bool IsMuted() const { return _muted; }

 private:
  engine::AudioSystem* _audio = nullptr;
  bool _muted = false;
};

}  // namespace app::window
