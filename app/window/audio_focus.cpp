#include "app/window/audio_focus.h"

#if VELKA_WINDOW_HAS_AUDIO
#include "engine/audio/audio_listener.h"
#endif

namespace app::window {

#if VELKA_WINDOW_HAS_AUDIO
void AudioFocus::SetFocused(bool focused) {
  if (!focused && !_muted) {
    _savedVolume = engine::AudioListener::GetVolume();
    engine::AudioListener::SetVolume(0.0f);
    _muted = true;
  } else if (focused && _muted) {
    if (engine::AudioListener::GetVolume() == 0.0f) engine::AudioListener::SetVolume(_savedVolume);
    _muted = false;
  }
}
#else
// A build without the audio module has no sound to mute.
void AudioFocus::SetFocused(bool focused) { _muted = !focused; }
#endif

}  // namespace app::window
