#pragma once
// A headless engine with physics and a silent audio system, and a way to build her object in code
// from the parts a behaviour test needs: the body renderer (ZModel), the glasses holder, the two
// weapons, a voice source, mode skin holders and a difficulty asset. Stand-ins for the mode skin
// holders of the main menu's mode selection are registered under their names here.
#include <memory>
#include <string>
#include <vector>

#include "enemies/damage_life.h"
#include "enemies/glasses_velka.h"
#include "enemies/register.h"
#include "enemies/velka.h"
#include "enemies/velka_bat.h"
#include "enemies/z_model.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/register.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/register.h"
#include "engine/platform/asset_paths.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/register.h"
#include "flow/data_static.h"
#include "flow/difficulty_distributor.h"
#include "flow/register.h"
#include "flow/s_o_velka_difficulty.h"
#include "tests/support/test_world.h"

namespace velka_world {

// A mode skin holder as the mode selection registers it: a material in "SkinTriangle".
class SkinHolder : public engine::Behaviour {
 public:
  engine::MaterialRef SkinTriangle;
};
class TesselSkins : public SkinHolder {};
class RainBowSkin : public SkinHolder {};
class BananSkin : public SkinHolder {};

inline void RegisterTypes() {
  engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
  engine::RegisterRenderComponents(registry);
  engine::RegisterAudioComponents(registry);
  engine::RegisterPhysicsComponents(registry);
  RegisterFlowComponents(registry);
  RegisterEnemiesComponents(registry);
  registry.Add<TesselSkins>("VelkaTesselSkins").Field("SkinTriangle", &TesselSkins::SkinTriangle);
  registry.Add<RainBowSkin>("RainBowSettingComponent").Field("SkinTriangle", &RainBowSkin::SkinTriangle);
  registry.Add<BananSkin>("BananSettingComponent").Field("SkinTriangle", &BananSkin::SkinTriangle);
}

// A shipped material, loaded as a scene file would load it.
inline engine::MaterialRef ShippedMaterial(const std::string& name) {
  std::string error;
  return engine::Material::Load((engine::AssetPaths::Root() / "materials" / (name + ".json")).string(), error);
}

// Keeps the mode flags and the difficulty of the process as a test found them.
class GlobalStateGuard {
 public:
  GlobalStateGuard()
      : _difficulty(DataStatic::CurrentDifficulty),
        _tessel(DataStatic::TesseleMode),
        _rainbow(DataStatic::RainBowMode),
        _banan(DataStatic::BananMode) {}
  ~GlobalStateGuard() {
    DataStatic::CurrentDifficulty = _difficulty;
    DataStatic::TesseleMode = _tessel;
    DataStatic::RainBowMode = _rainbow;
    DataStatic::BananMode = _banan;
  }

 private:
  int _difficulty;
  bool _tessel, _rainbow, _banan;
};

// What her object is built with.
struct Parts {
  bool tesselHolder = false, rainbowHolder = false, bananHolder = false;
  bool zModel = true;
  bool glasses = true;
  std::shared_ptr<SOVelkaDifficulty> asset;  // handed out for every difficulty when set
};

class VelkaWorld {
 public:
  VelkaWorld() {
    RegisterTypes();
    Physics = _world.Engine().AddSystem(std::make_unique<engine::PhysicsSystem>());
    Audio = _world.Engine().AddSystem(
        std::make_unique<engine::AudioSystem>(_world.Engine(), engine::AudioOutput::Silent, engine::AssetPaths::Root()));
  }

  engine::Engine& Engine() { return _world.Engine(); }
  void Step(int frames = 1) { _world.Step(frames); }
  engine::SceneObject* Create(const std::string& name, engine::SceneObject* parent = nullptr) {
    return Engine().CreateObject(name, parent);
  }

  // Her object with the given parts; she is created (and her creation-time setup runs) when it is
  // activated at the end.
  Velka& Build(const Parts& parts) {
    VelkaObject = Create("Velka");
    VelkaObject->SetActive(false);
    if (parts.tesselHolder) VelkaObject->AddComponent<TesselSkins>()->SkinTriangle = ShippedMaterial("velka_head");
    if (parts.rainbowHolder) VelkaObject->AddComponent<RainBowSkin>()->SkinTriangle = ShippedMaterial("velka_bat");
    if (parts.bananHolder) VelkaObject->AddComponent<BananSkin>()->SkinTriangle = ShippedMaterial("velka_banana");
    Voice = VelkaObject->AddComponent<engine::AudioSource>();
    Voice->PlayOnAwake = false;
    if (parts.asset) {
      auto* distributor = VelkaObject->AddComponent<DifficultyDistributor>();
      distributor->_ghostParams = distributor->_normalParams = distributor->_hardParams = parts.asset;
    }
    if (parts.zModel) {
      engine::SceneObject* model = Create("Model", VelkaObject);
      Body = model->AddComponent<engine::MeshRenderer>();
      Body->material = ShippedMaterial("velka_skin");
      model->AddComponent<ZModel>();
    }
    if (parts.glasses) Glasses = Create("Glasses", VelkaObject)->AddComponent<GlassesVelka>();
    Bat = Weapon("Bat");
    Banana = Weapon("Banana");
    VelkaObject->AddComponent<DamageLife>();
    Enemy = VelkaObject->AddComponent<Velka>();
    Enemy->_audioSource = Voice;
    Enemy->_audioSourceAttackBat = Bat->GetComponent<engine::AudioSource>();
    Enemy->_velkaBat = Bat;
    Enemy->_velkaBanana = Banana;
    VelkaObject->SetActive(true);
    return *Enemy;
  }

  // The names of the clips played since the last call, in order.
  std::vector<std::string> Played() {
    std::vector<std::string> names;
    const engine::Value events = Audio->DrainEventsAsValue();
    for (const engine::Value& e : events.AsArray()) {
      if (const engine::Value* clip = e.Find("clip")) names.push_back(clip->AsString());
    }
    return names;
  }

  engine::PhysicsSystem* Physics = nullptr;
  engine::AudioSystem* Audio = nullptr;
  engine::SceneObject* VelkaObject = nullptr;
  Velka* Enemy = nullptr;
  engine::AudioSource* Voice = nullptr;
  engine::MeshRenderer* Body = nullptr;
  GlassesVelka* Glasses = nullptr;
  VelkaBat* Bat = nullptr;
  VelkaBat* Banana = nullptr;

 private:
  VelkaBat* Weapon(const std::string& name) {
    engine::SceneObject* weapon = Create(name, VelkaObject);
    weapon->AddComponent<engine::AudioSource>()->PlayOnAwake = false;
    return weapon->AddComponent<VelkaBat>();
  }

  testing_support::TestWorld _world;
};

}  // namespace velka_world
