#pragma once
// DifficultyController: one difficulty button of the main menu. A press stores the choice at once
// (and writes the stored settings to disk), makes it the run's difficulty, and moves the one border
// and the description to this button. The controller marked _difficultyDefault reads the stored
// choice when the menu opens, repairing a value outside 1..3 to normal.
#include "engine/audio/audio_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/component_registry.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "flow/difficulty_description.h"
#include "flow/difficulty_starter.h"

class DifficultyController : public engine::Behaviour {
 public:
  static void Register(engine::ComponentRegistry& registry);

  void OnCreate() override;
  // Marks this button when its difficulty is the chosen one.
  void OnStart() override;

  void SetGhost();
  void SetNormal();
  void SetHard();
  void SetDifficulty(int difficulty);
  // The stored difficulty (default normal), repaired and published; returns it.
  int GetDifficulty();

  // Designer-set: the border template that marks the chosen button.
  engine::Ref<engine::SceneObject> _borderImagePrefab;
  // Designer-set; not used by the code.
  engine::Ref<engine::AudioSource> _audioSource;
  // Designer-set: the difficulty of this button (1, 2 or 3).
  int _difficultyValueSet = 0;
  // Designer-set: true on exactly one controller, which reads the stored difficulty.
  bool _difficultyDefault = false;
  // Designer-set, shared by all buttons.
  engine::Ref<DifficultyStarter> _difficultyStarter;
  engine::Ref<DifficultyDescription> _difficultyDescription;
  // The border created under this button, if any.
  engine::Ref<engine::SceneObject> _borderImage;

 private:
  bool HasBorder() const;
  void CreateBorder();
};
