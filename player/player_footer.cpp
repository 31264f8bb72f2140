/*
 * Searches the parents anew on each call and caches nothing. The registered getter gives the scene
 * path of the state's object, or an empty value when there is none.
 */
#include "player/player_footer.h"

#include "player/fps_controller_player.h"
#include "player/player_state.h"

void PlayerFooter::Register(engine::ComponentRegistry& registry) {
  registry.Add<PlayerFooter>("PlayerFooter")
      .Getter("PlayerState", [](const PlayerFooter& footer) {
        PlayerState* state = footer.GetPlayerState();
        return state ? engine::Value(state->GetSceneObject().GetPath()) : engine::Value();
      });
}

PlayerState* PlayerFooter::GetPlayerState() const { return GetComponentInParent<PlayerState>(true); }

FPSControllerPlayer* PlayerFooter::GetFPSControllerPlayer() const { return GetComponentInParent<FPSControllerPlayer>(true); }
