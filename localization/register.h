#pragma once
// The localization component types.
namespace engine {
class ComponentRegistry;
}

void RegisterLocalizationComponents(engine::ComponentRegistry& registry);
