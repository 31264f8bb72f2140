#pragma once
// The desktop game: one window, the game runtime, and the frame loop that joins them.
//   each frame: SDL events → input; the pointer lock the game asks for; one RunFrame with the
//   real time since the last frame (drawing happens inside it); swap; wait for the cap.
// It ends on closing the window, when the game quits, or after --frames N frames. With
// --screenshot FILE the last drawn frame is written as a PNG; such runs (and --frames runs) are
// unattended: they use the fixed --dt frame time, skip the cap and never wait on a dialog.
// With --automation the frames advance only through the commands on stdin, as headless, and the
// "screenshot" command writes the next frame as a PNG.
// Exit code 0; 1 when the window, the renderer or the game cannot start, or the screenshot
// cannot be written.
#include "app/app_options.h"

namespace app::window {

int RunWindowLoop(const AppOptions& options);

}  // namespace app::window
