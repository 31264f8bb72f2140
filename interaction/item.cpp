/*
 * Manages a marker effect that is spawned on request and removed on first use; creation spawns
 * nothing, so GenerateParticle has to be called or bound.
 */
#include "interaction/item.h"

#include "engine/core/engine.h"

void Item::Register(engine::ComponentRegistry& registry) {
  registry.Add<Item>("Item")
      .Field("IsBlockedAction", &Item::IsBlockedAction)
      .Field("_particleSystemPrefab", &Item::_particleSystemPrefab)
      .Field("isFirstHandled", &Item::isFirstHandled)
      .State("_particleSystemGO", &Item::_particleSystemGO)
      .Method("HandlerAction", &Item::HandlerAction)
      .Method("GenerateParticle", &Item::GenerateParticle)
      .Method("RemoveParticle", &Item::RemoveParticle);
}

void Item::HandlerAction() { RemoveParticle(); }

void Item::GenerateParticle() {
  if (!_particleSystemPrefab) return;
  _particleSystemGO = GetSceneObject().GetEngine().Instantiate(*_particleSystemPrefab, &GetSceneObject());
}

void Item::RemoveParticle() {
  if (!isFirstHandled) return;
  if (_particleSystemGO) GetSceneObject().GetEngine().Destroy(_particleSystemGO.Get());
  // Cleared even when no marker was spawned, so a marker generated after the first use is left
  // alone by later ones.
  isFirstHandled = false;
}
