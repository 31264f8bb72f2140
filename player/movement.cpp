/*
 * Scales by frame time, so (2, 0, 0) covers two metres per second at any frame rate.
 */
#include "player/movement.h"

#include "engine/core/time.h"

void Movement::Register(engine::ComponentRegistry& registry) {
  registry.Add<Movement>("Movement").Field("movementVector", &Movement::movementVector);
}

void Movement::OnFrame() { GetTransform().Translate(movementVector * engine::Time::DeltaTime(), engine::Space::World); }
