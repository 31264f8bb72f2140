/*
 * Gives static access to the clocks of the current engine. Every function reads them afresh
 * through Current(), so an engine must exist before any call. DeltaTime and GameTime switch to the
 * fixed-step values while inFixedStep is set, which lets the same game code run in both updates.
 */
#include "engine/core/time.h"

#include <cassert>

#include "engine/core/engine.h"

namespace engine {
namespace {
Clocks& Current() {
  Engine* engine = Engine::Current();
  assert(engine && "Time is read while an engine exists");
  return engine->GetClocks();
}
}  // namespace

float Time::DeltaTime() {
  const Clocks& c = Current();
  return c.inFixedStep ? c.fixedDeltaTime : c.deltaTime;
}
float Time::UnscaledDeltaTime() { return Current().unscaledDeltaTime; }
float Time::FixedDeltaTime() { return Current().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float seconds) {
  // Zero, negative and NaN values fail the comparison and leave the old step in place.
  if (seconds > 0.0f) Current().fixedDeltaTime = seconds;
}
float Time::TimeScale() { return Current().timeScale; }
void Time::SetTimeScale(float scale) {
  // Zero is accepted and freezes scaled time; NaN is ignored like a negative value.
  if (scale >= 0.0f) Current().timeScale = scale;
}
double Time::GameTime() {
  const Clocks& c = Current();
  return c.inFixedStep ? c.fixedTime : c.gameTime;
}
double Time::UnscaledTime() { return Current().unscaledTime; }
// The engine's real clock: the wall clock in the window, the fixed frame time headless.
double Time::RealtimeSinceStartup() { return Current().unscaledTime; }
double Time::TimeSinceSceneLoad() { return GameTime() - Current().sceneStartTime; }
uint64_t Time::FrameCount() { return Current().frameCount; }

}  // namespace engine
