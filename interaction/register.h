#pragma once
// The interaction component types: the targeting ray, the hand, carried items, the item-gated base
// and the hand and throw buttons. Register after the game's screen-interface types, whose button
// bases these buttons extend.
namespace engine {
class ComponentRegistry;
}

void RegisterInteractionComponents(engine::ComponentRegistry& registry);
