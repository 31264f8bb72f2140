/*
 * Stores, reads and marks the difficulty chosen in the main menu. The controller flagged as
 * default loads the stored value into DataStatic::CurrentDifficulty in OnCreate; OnStart relies on
 * that value when each button compares it with its own. A press goes through SetDifficulty, which
 * saves and publishes the choice and creates the border, while the shared DifficultyStarter
 * removes the previous one.
 */
#include "flow/difficulty_controller.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/stored_settings.h"
#include "flow/data_static.h"

void DifficultyController::Register(engine::ComponentRegistry& registry) {
  registry.Add<DifficultyController>("DifficultyController")
      .Field("_borderImagePrefab", &DifficultyController::_borderImagePrefab)
      .Field("_audioSource", &DifficultyController::_audioSource)
      .Field("_difficultyValueSet", &DifficultyController::_difficultyValueSet)
      .Field("_difficultyDefault", &DifficultyController::_difficultyDefault)
      .Field("_difficultyStarter", &DifficultyController::_difficultyStarter)
      .Field("_difficultyDescription", &DifficultyController::_difficultyDescription)
      .State("_borderImage", &DifficultyController::_borderImage)
      .Method("SetGhost", &DifficultyController::SetGhost)
      .Method("SetNormal", &DifficultyController::SetNormal)
      .Method("SetHard", &DifficultyController::SetHard)
      .Method("SetDifficulty", &DifficultyController::SetDifficulty)
      .Method("GetDifficulty", &DifficultyController::GetDifficulty);
}

void DifficultyController::OnCreate() {
  // Init has to come first: GetDifficulty ends in SetDescription, which does nothing until the
  // text element has been looked up.
  if (_difficultyDescription) _difficultyDescription->Init();
  if (_difficultyDefault) GetDifficulty();
}

void DifficultyController::OnStart() {
  if (_difficultyValueSet == DataStatic::CurrentDifficulty && !HasBorder()) CreateBorder();
}

void DifficultyController::SetGhost() { SetDifficulty(DataStatic::DifficultyGhost); }
void DifficultyController::SetNormal() { SetDifficulty(DataStatic::DifficultyNormal); }
void DifficultyController::SetHard() { SetDifficulty(DataStatic::DifficultyHard); }

void DifficultyController::SetDifficulty(int difficulty) {
  engine::StoredSettings& settings = engine::StoredSettings::Current();
  settings.SetInt(DataStatic::DIFFICULTY, difficulty);
  // A choice that only lived in memory would be lost when the game is killed.
  settings.Save();
  DataStatic::CurrentDifficulty = difficulty;
  // The choice is already stored and published at this point; only the visuals depend on the
  // match. SetDifficulty(3) on the button for 1 saves 3 but leaves border and description alone.
  if (difficulty != _difficultyValueSet) return;
  if (!HasBorder()) CreateBorder();
  if (_difficultyDescription) _difficultyDescription->SetDescription(difficulty);
}

int DifficultyController::GetDifficulty() {
  int difficulty = engine::StoredSettings::Current().GetInt(DataStatic::DIFFICULTY, DataStatic::DifficultyNormal);
  // A stored 0 or 4 becomes 2 and is written back, so the next read finds a valid value.
  if (difficulty <= 0 || difficulty > DataStatic::DifficultyHard) {
    SetDifficulty(DataStatic::DifficultyNormal);
    difficulty = DataStatic::DifficultyNormal;
  }
  DataStatic::CurrentDifficulty = difficulty;
  if (_difficultyDescription) _difficultyDescription->SetDescription(difficulty);
  return difficulty;
}

// A border waiting for destruction can still be referenced, so it counts as gone; otherwise
// choosing this button again would not create a new one.
bool DifficultyController::HasBorder() const { return _borderImage && !_borderImage->IsPendingDestroy(); }

void DifficultyController::CreateBorder() {
  if (!_borderImagePrefab) {
    engine::LogWarning("DifficultyController at '" + GetSceneObject().GetPath() + "' has no _borderImagePrefab");
    return;
  }
  _borderImage = GetSceneObject().GetEngine().Instantiate(*_borderImagePrefab, &GetSceneObject());
  // Handing the new border over is what removes the one under the previously chosen button.
  if (_difficultyStarter) _difficultyStarter->ResetBorder(_borderImage.Get());
}
