/*
 * Pushes the rigid body on its own object once, at start; without a body nothing happens.
 */
#include "player/player_died.h"

void PlayerDied::Register(engine::ComponentRegistry& registry) {
  registry.Add<PlayerDied>("PlayerDied").Field("thrust", &PlayerDied::thrust).State("rb", &PlayerDied::rb);
}

void PlayerDied::OnStart() {
  rb = GetComponent<engine::Rigidbody>();
  if (rb) rb->AddForce(engine::Vector3(SIDE_IMPULSE, 0.0f, thrust), engine::ForceMode::Impulse);
}
