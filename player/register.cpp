/*
 * Adds nine player component types to the registry passed in, one Register call per type. Each
 * class describes its own fields and methods there, so this list only decides which types get
 * added.
 */
#include "player/register.h"

#include "player/fps_controller_player.h"
#include "player/light_improve.h"
#include "player/movement.h"
#include "player/player_brain.h"
#include "player/player_damage.h"
#include "player/player_died.h"
#include "player/player_footer.h"
#include "player/player_state.h"
#include "player/ui_sensivity.h"

void RegisterPlayerComponents(engine::ComponentRegistry& registry) {
  FPSControllerPlayer::Register(registry);
  UISensivity::Register(registry);
  Movement::Register(registry);
  LightImprove::Register(registry);
  PlayerState::Register(registry);
  PlayerBrain::Register(registry);
  PlayerFooter::Register(registry);
  PlayerDamage::Register(registry);
  PlayerDied::Register(registry);
}
