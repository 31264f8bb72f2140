#pragma once
// Time as the game reads it. Game time is kept in double precision and advances each frame by
// min(real delta × time scale, 1/3 s); physics steps are 0.02 s of game time; nothing scaled
// advances while the time scale is 0, but the frame update still runs.
#include <cstdint>

namespace engine {

struct Clocks {
  double gameTime = 0.0;      // start of the current frame (fixed-step time inside a fixed step)
  double fixedTime = 0.0;     // time of the last fixed step
  double unscaledTime = 0.0;  // real seconds, never scaled or clamped
  double sceneStartTime = 0.0;
  float deltaTime = 0.0f;     // this frame's scaled, clamped delta
  float unscaledDeltaTime = 0.0f;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.0f / 3.0f;
  float timeScale = 1.0f;
  uint64_t frameCount = 0;
  bool inFixedStep = false;
};

class Time {
 public:
  // Inside a fixed step: the fixed delta.
  static float DeltaTime();
  static float UnscaledDeltaTime();
  static float FixedDeltaTime();
  static void SetFixedDeltaTime(float seconds);  // > 0
  static float TimeScale();
  // Negative values are ignored; a change takes effect from the next frame.
  static void SetTimeScale(float scale);
  static double GameTime();
  static double UnscaledTime();
  static double RealtimeSinceStartup();
  static double TimeSinceSceneLoad();
  static uint64_t FrameCount();
};

}  // namespace engine
