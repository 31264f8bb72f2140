/*
 * Keeps one border across the difficulty buttons by removing the held one whenever a different one
 * is handed in.
 */
#include "flow/difficulty_starter.h"

#include "engine/core/engine.h"

void DifficultyStarter::Register(engine::ComponentRegistry& registry) {
  registry.Add<DifficultyStarter>("DifficultyStarter").State("_diffucultyBorder", &DifficultyStarter::_diffucultyBorder);
}

void DifficultyStarter::ResetBorder(engine::SceneObject* border) {
  // Passing the border already held must not destroy it.
  if (_diffucultyBorder && _diffucultyBorder != border) {
    _diffucultyBorder->SetActive(false);
    GetSceneObject().GetEngine().Destroy(_diffucultyBorder.Get());
  }
  _diffucultyBorder = border;
}
