/*
 * Keeps the muted state and, in builds with sound, passes it to the audio system.
 */
#include "app/window/audio_focus.h"

#if VELKA_WINDOW_HAS_AUDIO
#include "engine/audio/audio_system.h"
#endif

namespace app::window {

void AudioFocus::SetFocused(bool focused) {
  _muted = !focused;
#if VELKA_WINDOW_HAS_AUDIO
  if (_audio) _audio->SetOutputMuted(_muted);
#endif
}

}  // namespace app::window
