#pragma once
// The advertising and consent component types. Register after the flow folder: the controllers
// inherit PersonalizedAd's registration.
namespace engine {
class ComponentRegistry;
}

void RegisterAdsComponents(engine::ComponentRegistry& registry);
