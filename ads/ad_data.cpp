/*
 * Turns either consent choice into one sequence in Answer: the SDK first, then the stored setting,
 * then GoMenu, which saves and leaves the scene. OnStart finds the scene controller that GoMenu
 * needs; when it is missing, that is logged at the start and a later choice is saved without a
 * scene change.
 */
#include "ads/ad_data.h"

#include "engine/ads/ads_sdk.h"
#include "engine/core/log.h"
#include "engine/platform/stored_settings.h"
#include "flow/data_static.h"
#include "flow/personalized_ad.h"
#include "flow/scene_state_controller.h"

void AdData::Register(engine::ComponentRegistry& registry) {
  registry.Add<AdData>("AdData")
      .Field("GOSceneStateController", &AdData::GOSceneStateController)
      .State("_sceneStateController", &AdData::_sceneStateController)
      .State("_personalizedAd", &AdData::_personalizedAd)
      .Method("SetRelevant", &AdData::SetRelevant)
      .Method("SetNotRelevant", &AdData::SetNotRelevant)
      .Method("GoMenu", &AdData::GoMenu);
}

void AdData::OnStart() {
  if (GOSceneStateController) _sceneStateController = GOSceneStateController->GetComponent<SceneStateController>();
  _personalizedAd = GetComponent<PersonalizedAd>();
  if (!_sceneStateController) {
    engine::LogError("AdData at '" + GetSceneObject().GetPath() + "': GOSceneStateController carries no SceneStateController");
  }
}

void AdData::SetRelevant() { Answer(true, DataStatic::RelevantAdValue); }

void AdData::SetNotRelevant() { Answer(false, DataStatic::NotRelevantAdValue); }

void AdData::Answer(bool consent, int storedValue) {
  // Without an SDK the answer is still stored and the menu still loads.
  if (engine::AdsSdk* sdk = engine::AdsSdk::Current()) sdk->SetUserConsent(consent);
  // This has to come before GoMenu, whose Save writes the answer to disk.
  engine::StoredSettings::Current().SetInt(DataStatic::AdSettingRevelent, storedValue);
  GoMenu();
}

void AdData::GoMenu() {
  // A failed write is logged by the store and stays pending for the next save.
  (void)engine::StoredSettings::Current().Save();
  if (_sceneStateController) _sceneStateController->LoadNextScene(Scenes::MainMenu);
}
