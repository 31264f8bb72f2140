// What she is made of on creation: the skin and weapon of the active mode, then the values of the
// difficulty asset (the normal difficulty keeps the values set in the scene).
#include "enemies/glasses_velka.h"
#include "enemies/mode_skin_holder.h"
#include "enemies/velka.h"
#include "enemies/velka_bat.h"
#include "enemies/z_model.h"
#include "engine/core/engine.h"
#include "flow/data_static.h"
#include "flow/s_o_velka_difficulty.h"

// Looks up all three skin holders first, because each branch needs the inactive ones in order to
// destroy them. With both TesseleMode and BananMode set, the first branch runs and the banana
// goes. A mode's skin comes from its holder; the asset's Skin is used only when no mode is on.
void Velka::SetDifficultyParams() {
  const engine::SceneObject& self = GetSceneObject();
  _velkaTesselSkins = mode_skin::FindHolder(self, mode_skin::TESSEL_SKINS);
  _rainBowSetting = mode_skin::FindHolder(self, mode_skin::RAINBOW_SKIN);
  _bananSettingComponent = mode_skin::FindHolder(self, mode_skin::BANANA_SKIN);

  // The first mode flag that is set wins.
  if (DataStatic::TesseleMode) {
    ApplyModeSkin(_velkaTesselSkins);
    RemoveHolder(_rainBowSetting);
    RemoveHolder(_bananSettingComponent);
    RemoveWeapon(_velkaBanana);
  } else if (DataStatic::RainBowMode) {
    ApplyModeSkin(_rainBowSetting);
    RemoveHolder(_velkaTesselSkins);
    RemoveHolder(_bananSettingComponent);
    RemoveWeapon(_velkaBanana);
  } else if (DataStatic::BananMode) {
    ApplyModeSkin(_bananSettingComponent);
    RemoveHolder(_velkaTesselSkins);
    RemoveHolder(_rainBowSetting);
    RemoveWeapon(_velkaBat);
    if (_velkaBanana) {
      if (engine::AudioSource* bananaSound = _velkaBanana->GetComponent<engine::AudioSource>()) {
        // AttackPlayer plays the strike sound through this field, so banana mode redirects it; a
        // banana without an audio source leaves it unchanged.
        _audioSourceAttackBat = bananaSound;
      }
    }
  } else {
    if (_sOVelkaDifficulty && _sOVelkaDifficulty->Skin) ApplySkin(_sOVelkaDifficulty->Skin);
    RemoveWeapon(_velkaBanana);
    RemoveHolder(_velkaTesselSkins);
    RemoveHolder(_rainBowSetting);
    RemoveHolder(_bananSettingComponent);
  }

  // The asset's skin is already on by now, so normal difficulty skips only the values below.
  if (DataStatic::CurrentDifficulty == DataStatic::DifficultyNormal) return;
  ApplyDifficultyValues();
}

void Velka::ApplyDifficultyValues() {
  if (!_sOVelkaDifficulty) return;
  const SOVelkaDifficulty& asset = *_sOVelkaDifficulty;
  DefaultLookRadius = asset.DefaultLookRadius;
  BigLookradius = asset.BigLookradius;
  LookAngle = asset.LookAngle;
  VisibleConstantDistance = asset.VisibleConstantDistance;
  VisibleConstantTime = asset.VisibleConstantTime;
  TimeAlarmPatrol = asset.TimeAlarmPatrol;
  if (_navMeshVelka) _navMeshVelka->Speed = asset.SpeedVelka;
  // LookAround swaps these two in for VisibleConstantDistance and LookAngle while it runs, then
  // restores what it saved.
  _alarmConstantDistance = asset._alarmConstantDistance;
  _alarmConstantAngle = asset._alarmConstantAngle;

  GlassesVelka* glasses = GetComponentInChildren<GlassesVelka>();
  // An asset with an Attribut puts it on her glasses; one without it removes them.
  if (asset.Attribut) {
    if (glasses) glasses->SpawnGlasses(asset.Attribut);
  } else if (glasses) {
    glasses->Delete();
  }
  if (_animatorVelka) _animatorVelka->SetFloat(WALK_SPEED_HARD, asset.SpeedWalkAnimationVelka);
}

void Velka::ApplyModeSkin(const engine::Ref<engine::Component>& holder) {
  // A mode without its holder on her object keeps her material.
  if (!holder) return;
  ApplySkin(mode_skin::SkinTriangleOf(*holder));
}

// A null material leaves both her current skin and _zModel as they were.
void Velka::ApplySkin(const engine::MaterialRef& material) {
  if (!material) return;
  _zModel = GetComponentInChildren<ZModel>();
  if (_zModel) _zModel->SetSkin(material);
}

// Takes the field itself by reference so it can be cleared; a second call then does nothing.
void Velka::RemoveHolder(engine::Ref<engine::Component>& holder) {
  if (!holder) return;
  GetSceneObject().GetEngine().Destroy(holder.Get());
  holder = nullptr;
}

void Velka::RemoveWeapon(const engine::Ref<VelkaBat>& weapon) {
  if (!weapon) return;
  engine::SceneObject& object = weapon->GetSceneObject();
  // The whole weapon object goes, not just its VelkaBat, and it is inactive before its destruction
  // is requested.
  object.SetActive(false);
  object.GetEngine().Destroy(&object);
}
