#pragma once
// AdData: the consent scene's choice buttons. A choice is passed to the advertising SDK at once,
// stored under "Ad", written to disk, and the main menu follows.
#include "engine/core/behaviour.h"
#include "engine/core/component_registry.h"
#include "engine/core/ref.h"

class PersonalizedAd;
class SceneStateController;

class AdData : public engine::Behaviour {
 public:
  static void Register(engine::ComponentRegistry& registry);

  void OnStart() override;

  // Personalised advertising allowed: consent true, "Ad" = 0, then GoMenu.
  void SetRelevant();
  // Refused: consent false, "Ad" = 1, then GoMenu.
  void SetNotRelevant();
  // Writes the stored settings to disk and loads the main menu. Alone it stores no answer, so the
  // consent scene comes again at the next start.
  void GoMenu();

  // Designer-set: the object that carries the scene's SceneStateController.
  engine::Ref<engine::SceneObject> GOSceneStateController;

 private:
  void Answer(bool consent, int storedValue);

  engine::Ref<SceneStateController> _sceneStateController;
  engine::Ref<PersonalizedAd> _personalizedAd;
};
