#pragma once
// Touch: one finger on the screen as seen during one frame.
#include "engine/math/types.h"

namespace engine {

enum class TouchPhase {
  Began,       // touched down this frame
  Moved,       // still down and moved this frame
  Stationary,  // still down, did not move this frame
  Ended,       // lifted this frame; gone the next frame
  Canceled,    // the system took the touch away this frame; gone the next frame
};

struct Touch {
  // Stable while the finger stays down; may be reused by a later touch.
  int FingerId = -1;
  // Pixels, origin at the bottom left of the screen, y up.
  Vector2 Position{0.0f, 0.0f};
  // Pixels moved since the previous frame; zero in the Began frame.
  Vector2 DeltaPosition{0.0f, 0.0f};
  TouchPhase Phase = TouchPhase::Canceled;
};

}  // namespace engine
