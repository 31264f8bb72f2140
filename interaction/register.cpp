/*
 * Adds the interaction component types to the engine's registry in one call, each through its own
 * static Register, which also lists the type's fields and methods. PickItem must stay ahead of the
 * types built on it.
 */
#include "interaction/register.h"

#include "interaction/drop_item.h"
#include "interaction/hand_button.h"
#include "interaction/interactive_objects.h"
#include "interaction/item.h"
#include "interaction/pick_item.h"
#include "interaction/player_visible.h"
#include "interaction/right_hand.h"
#include "interaction/throw_button.h"

void RegisterInteractionComponents(engine::ComponentRegistry& registry) {
  PlayerVisible::Register(registry);
  RightHand::Register(registry);
  // Bases before the classes that derive from them.
  PickItem::Register(registry);
  Item::Register(registry);
  InteractiveObjects::Register(registry);
  DropItem::Register(registry);
  HandButton::Register(registry);
  ThrowButton::Register(registry);
}
