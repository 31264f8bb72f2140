/*
 * Sets the global time scale. Calls do not nest: one UnPause resumes the game after several Pause
 * calls.
 */
#include "ui/pause_game.h"

#include "engine/core/time.h"

void PauseGame::Register(engine::ComponentRegistry& registry) {
  registry.Add<PauseGame>("PauseGame").Method("Pause", &PauseGame::Pause).Method("UnPause", &PauseGame::UnPause);
}

void PauseGame::Pause() { engine::Time::SetTimeScale(0.0f); }

void PauseGame::UnPause() { engine::Time::SetTimeScale(1.0f); }
